#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace hh {

using namespace physics_detail;

HH_REFLECT(BoxCollider) {
    HH_BASE(Collider);
    r.field("size", &BoxCollider::size_);
}

bool BoxCollider::setSize(const Vector3& s) {
    if (!s.isFinite() || !(s.x > 0) || !(s.y > 0) || !(s.z > 0)) {
        Log::Error("box size " + str(s) + " of " + describeOwner() + " is not a positive finite size; kept " +
                   str(size_));
        return false;
    }
    size_ = s;
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 half = Vector3::Scale(size_, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    if (!half.isFinite() || !(half.x > 1e-6f) || !(half.y > 1e-6f) || !(half.z > 1e-6f)) {
        Log::Error("box of " + describeOwner() + " has no volume at scale " + str(scale) + "; left out of the world");
        return nullptr;
    }
    // The margin sits inside the box, so the box is exactly as large as it says; thin boards
    // get a thinner margin so that it still fits inside them.
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace hh
