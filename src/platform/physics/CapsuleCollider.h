// A capsule collider: a cylinder with half-sphere caps along one local axis.
#pragma once

#include "platform/physics/Collider.h"

namespace hh {

class CapsuleCollider : public Collider {
    HH_COMPONENT(CapsuleCollider)
public:
    /// [Units: m] [Limit: > 0, finite]
    float radius() const { return radius_; }
    bool setRadius(float r);
    /// Total height, caps included; a height below twice the radius makes a sphere. [Units: m]
    float height() const { return height_; }
    bool setHeight(float h);
    /// The capsule's axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    bool setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hh
