// The volume under the trapdoor's hole. Shown while the trapdoor hangs open,
// it arms itself (its box collider on); a player falling through it lands
// badly (`TooHigh`: the next landing runs the fall-down). With `Once` it
// disarms on the first player until it is shown again.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class PlayerManager;

class PlayerFall : public Component {
    HH_COMPONENT(PlayerFall)
public:
    bool Once = false;
    Ref<hh::game::PlayerManager> PlayerManager;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
