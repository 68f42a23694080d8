/*
 * Gives a collider the shape of a ball, checking the radius when it is set and again, with the
 * scale applied, when the Bullet shape is built.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace hh {

using namespace physics_detail;

HH_REFLECT(SphereCollider) {
    HH_BASE(Collider);
    r.field("radius", &SphereCollider::radius_);
}

bool SphereCollider::setRadius(float r) {
    if (!std::isfinite(r) || !(r > 0)) {
        Log::Error("sphere radius " + std::to_string(r) + " of " + describeOwner() +
                   " is not a positive finite radius; kept " + std::to_string(radius_));
        return false;
    }
    // Stored before ShapeChanged, so that a rebuild reads the new radius.
    radius_ = r;
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // Signs are dropped, so mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float r = radius_ * s;
    if (!std::isfinite(r) || !(r > 1e-6f)) {
        Log::Error("sphere of " + describeOwner() + " has no volume at scale " + str(scale) +
                   "; left out of the world");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

}  // namespace hh
