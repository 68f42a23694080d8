// The inside of the torture tub: when the lever shuts it, a player caught
// inside dies (unless already dead or climbing a window) and a hunter
// caught inside goes down as from a shot.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;

class TortyrTubTrigger : public Component {
    HH_COMPONENT(TortyrTubTrigger)
public:
    Ref<hh::game::GameControll> GameControll;
    /// The player was reached.
    bool trigger = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
