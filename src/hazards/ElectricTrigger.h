// A live floor: the player who steps in (and is not already falling or
// shaking) gets the electric death of the player controller.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class PlayerManager;

class ElectricTrigger : public Component {
    HH_COMPONENT(ElectricTrigger)
public:
    Ref<hh::game::PlayerManager> PlayerManager;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
