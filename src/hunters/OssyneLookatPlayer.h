// A severed head that keeps its eyes on the player: every frame it turns to
// look at the player while the player is about. 9.8 s after it appears it
// plays "HeadClose" on its own clip player, and 10.5 s later its parent is
// hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class OssyneLookatPlayer : public Component {
    HH_COMPONENT(OssyneLookatPlayer)
public:
    /// From its start to the closing clip, and from the clip to hiding. [Units: s of game time]
    static constexpr float kOpenTime = 9.8f, kCloseTime = 10.5f;

    Ref<GameObject> Player;

    void Start() override;
    void Update() override;

private:
    Routine closeLater();
};

}  // namespace hh::game
