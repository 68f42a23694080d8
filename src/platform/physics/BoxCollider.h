// A box collider: an oriented box around the object's centre.
#pragma once

#include "platform/physics/Collider.h"

namespace hh {

class BoxCollider : public Collider {
    HH_COMPONENT(BoxCollider)
public:
    /// Full edge lengths in the object's local space; each must be finite and above 0. [Units: m]
    Vector3 size() const { return size_; }
    /// Refuses (with a message, keeping the previous size) a zero, negative or non-finite size.
    bool setSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace hh
