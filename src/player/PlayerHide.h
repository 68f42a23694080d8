// A hiding volume: a closet (`HideOnCloset`) or an open spot behind
// something. While the player's body is inside, the player controller's
// `HideOnCloset` or `PlayerHide` is set, and the hunters' search marker
// `PlayerLastPos` stands where they would look: the closet's child "Pos",
// or `PlayerPos` for an open spot.
//
// A player in an open spot is never seen; one in a closet is seen unless the
// closet's door stands between (the hunters' eyes decide).
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class PlayerManager;

class PlayerHide : public Component {
    HH_COMPONENT(PlayerHide)
public:
    /// A closet rather than an open spot.
    bool HideOnCloset = false;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Where the hunters look for a player in an open spot.
    Ref<GameObject> PlayerPos;
    /// The hunters' search marker.
    Ref<GameObject> PlayerLastPos;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hh::game
