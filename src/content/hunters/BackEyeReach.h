// Sizes a hunter's back eye ("EnemyBackEYE", a trigger volume under the
// hunter) to her sight when the scene starts: a player anywhere behind or
// beside her, as far off as her eye sees on this difficulty, stays in the
// volume while she turns toward him, until he is in her view. The volume
// spans one storey, so a player on the floor above or below does not turn
// her.
//
// In her own axes the box runs `sight` metres behind her, `sight` to either
// side, and forward to where the edge of her view stands at that distance.
#pragma once

#include "platform/core/Component.h"

namespace hh::content {

class BackEyeReach : public Component {
    HH_COMPONENT(BackEyeReach)
public:
    /// Half the eye's view across, less a margin, so a player at its edge is still turned toward.
    /// [Units: degrees] [Limit: 0 to 90]
    float viewHalfAngle = 40;
    /// The volume's floor and top above her feet. [Units: m] [Limit: bottom < top]
    float bottom = 0.2f, top = 2.6f;

    void Start() override;
    /// Resizes the box for a sight distance. [Units: m] [Limit: > 0]
    void Fit(float sight);
};

}  // namespace hh::content
