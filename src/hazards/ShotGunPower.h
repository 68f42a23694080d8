// The kick of a shotgun death: added to a bone of a hunter's fallen body, it
// pushes the body away from the player once, the harder the farther the
// player stood (force = offset to the player x -1000, x -300 for `IsVethra`).
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class ShotGunPower : public Component {
    HH_COMPONENT(ShotGunPower)
public:
    /// Force per metre of offset to the player; negative: away from the player. [Units: N/m]
    static constexpr float kPush = -1000, kPushVethra = -300;

    bool IsVethra = false;

    void Start() override;
};

}  // namespace hh::game
