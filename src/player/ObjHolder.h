// A follower: it keeps the offset it started at from `目标位置` and turns
// after it, a little behind (`参数` per second), while the player is about.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh::game {

class PlayerManager;

class ObjHolder : public Component {
    HH_COMPONENT(ObjHolder)
public:
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The object followed.
    Ref<GameObject> 目标位置;
    /// How fast the rotation follows: the share of the way closed per second. [Limit: >= 0]
    float 参数 = 10;

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 vectOffset;
};

}  // namespace hh::game
