// A sphere collider. The largest axis of the object's scale scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace hh {

class SphereCollider : public Collider {
    HH_COMPONENT(SphereCollider)
public:
    /// [Units: m] [Limit: > 0, finite]
    float radius() const { return radius_; }
    /// Refuses (with a message, keeping the previous radius) a zero, negative or non-finite radius.
    bool setRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace hh
