// A tomato the Remake hunter throws. It splats on the player's view ("Main
// Camera"), which blurs it for a while, and is gone; whatever it touches, it
// is gone 1 s later.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class Tomato : public Component {
    HH_COMPONENT(Tomato)
public:
    /// After any contact. [Units: s of game time]
    static constexpr float kSplatLife = 1;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine goLater();

    bool isTrigger = false;
};

}  // namespace hh::game
