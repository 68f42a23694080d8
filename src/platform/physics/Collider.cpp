/*
 * Registers a collider with its scene's PhysicsWorld on enabling and tells that world when a
 * setter changes the trigger flag, the centre or the shape; while world_ is null the setters just
 * store the value.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

HH_REFLECT(Collider) {
    r.field("isTrigger", &Collider::isTrigger_);
    r.field("center", &Collider::center_);
}

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

// A collider destroyed while still registered takes itself out, so that the world is not left with
// a dangling pointer.
Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (world_) world_->ColliderChanged(*this);
}

void Collider::setCenter(const Vector3& c) {
    if (!c.isFinite()) {
        Log::Error("collider centre " + physics_detail::str(c) + " of " + describeOwner() +
                   " is not finite; kept " + physics_detail::str(center_));
        return;
    }
    center_ = c;
    if (world_) world_->ColliderChanged(*this);
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(const Vector3&) const { return nullptr; }

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    // Cleared so that a failure of the new shape can be reported in its turn.
    badShapeReported_ = false;
    if (world_) world_->ColliderChanged(*this);
}

std::string Collider::describeOwner() const {
    // A component gets its handle when it is attached to an object.
    return handle() ? physics_detail::describe(gameObject()) : std::string("a detached collider");
}

// Being registered is not enough: the shape must also be in Bullet, as an object of its own or
// inside a rigid body's compound.
bool Collider::inWorld() const { return world_ && (objectInBullet_ || compoundOf_); }

void Collider::OnEnable() { scene().system<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this, true);
}

}  // namespace hh
