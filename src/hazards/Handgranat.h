// The thrown hand grenade: 3 s after it leaves the hand the camera shakes,
// its child "Explosion" goes off where the grenade lies and the grenade is
// gone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class Handgranat : public Component {
    HH_COMPONENT(Handgranat)
public:
    /// From the throw to the blast. [Units: s of game time]
    static constexpr float kFuse = 3;

    void Start() override;

private:
    Routine fuse();
};

}  // namespace hh::game
