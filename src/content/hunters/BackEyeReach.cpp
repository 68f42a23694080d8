#include "content/hunters/BackEyeReach.h"

#include <algorithm>
#include <cmath>

#include "flow/Tavik_Helper.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace hh::content {

HH_REFLECT(BackEyeReach) {
    HH_FIELD(viewHalfAngle);
    HH_FIELD(bottom);
    HH_FIELD(top);
    HH_OP(Fit);
}

// The eye compares squared distances with the difficulty's sight value.
void BackEyeReach::Start() { Fit(std::sqrt(std::max(0.0f, game::Tavik_Helper::GetEnemySeeRange()))); }

void BackEyeReach::Fit(float sight) {
    auto* box = gameObject().GetComponent<BoxCollider>();
    if (!box || !(sight > 0) || !std::isfinite(sight) || !(top > bottom)) return;
    const float half = std::clamp(viewHalfAngle, 0.0f, 90.0f) * 3.14159265f / 180;
    const float front = sight * std::cos(half), back = -sight;
    // A point at the sight distance just past the view's edge lies `front` ahead: the box reaches it.
    box->setCenter({0, (bottom + top) / 2, (front + back) / 2});
    box->setSize({2 * sight, top - bottom, front - back});
}

}  // namespace hh::content
