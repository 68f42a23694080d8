// On the player: what the player walks into and may move (a rigid body that
// is not kinematic) slides away along the walk, at `推力` m/s. Bumping down
// onto something (the move falling steeper than -0.3) pushes nothing.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class PlayerPush : public Component {
    HH_COMPONENT(PlayerPush)
public:
    /// The speed a pushed body is given, set when the component starts. [Units: m/s]
    float 推力 = 3;

    void Start() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;
};

}  // namespace hh::game
