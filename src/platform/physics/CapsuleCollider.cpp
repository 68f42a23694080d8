/*
 * Turns a radius, a height and an axis into a Bullet capsule. Each setter refuses a bad value with
 * a message and keeps the old one; a good one is stored before ShapeChanged is called. Reflection
 * is given the members rather than the setters, so CreateShape must not rely on their checks.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace hh {

using namespace physics_detail;

HH_REFLECT(CapsuleCollider) {
    HH_BASE(Collider);
    r.field("radius", &CapsuleCollider::radius_);
    r.field("height", &CapsuleCollider::height_);
    r.field("direction", &CapsuleCollider::direction_);
}

bool CapsuleCollider::setRadius(float r) {
    if (!std::isfinite(r) || !(r > 0)) {
        Log::Error("capsule radius " + std::to_string(r) + " of " + describeOwner() +
                   " is not a positive finite radius; kept " + std::to_string(radius_));
        return false;
    }
    radius_ = r;
    ShapeChanged();
    return true;
}

bool CapsuleCollider::setHeight(float h) {
    // Zero is allowed, because CreateShape raises the height to at least the two caps.
    if (!std::isfinite(h) || h < 0) {
        Log::Error("capsule height " + std::to_string(h) + " of " + describeOwner() +
                   " is not a finite height of 0 or more; kept " + std::to_string(height_));
        return false;
    }
    height_ = h;
    ShapeChanged();
    return true;
}

bool CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("capsule axis " + std::to_string(axis) + " of " + describeOwner() + " is not 0, 1 or 2; kept " +
                   std::to_string(direction_));
        return false;
    }
    direction_ = axis;
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    const int axis = std::clamp(direction_, 0, 2);
    const float along = axis == 0 ? sx : (axis == 1 ? sy : sz);
    // The cross-section has to stay round, so the larger of the two sideways scales widens it
    // evenly.
    const float across = axis == 0 ? std::max(sy, sz) : (axis == 1 ? std::max(sx, sz) : std::max(sx, sy));
    const float r = radius_ * across;
    // Radius 0.5 and height 2 along Y at scale (2, 1, 1) give r = 1 and h = 2, a sphere.
    const float h = std::max(height_ * along, 2 * r);
    if (!std::isfinite(r) || !std::isfinite(h) || !(r > 1e-6f)) {
        Log::Error("capsule of " + describeOwner() + " has no volume at scale " + str(scale) +
                   "; left out of the world");
        return nullptr;
    }
    // Bullet takes the length between the cap centres, not the total: height 2 with radius 0.5
    // leaves 1.
    const float cyl = h - 2 * r;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

}  // namespace hh
