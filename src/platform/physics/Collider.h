// The base of every collider: a shape on the object, solid or a trigger.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above
// it. Solid colliders of a rigid body form one compound body that moves with
// the simulation; a trigger keeps a volume of its own that follows its
// transform. Without a rigid body a collider is static: it stays where its
// transform puts it (moving it by its transform is fine: doors do).
//
// A collider that is disabled, or whose object is inactive, is out of the
// world: it blocks nothing, no query sees it, and every trigger it was in
// reports its exit at once.
//
// Change shapes at run time through the setters: they refuse bad values with
// a message and keep the old ones. Fields written by name (scripts, the
// inspector) take effect the next time the collider is placed again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace hh {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
    HH_COMPONENT(Collider)
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports enter, stay and exit and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    /// Centre of the shape in the object's local space. [Units: m]
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);

    /// The rigid body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const { return attached_; }
    /// True while the collider takes part in the world (enabled, active, valid shape and pose).
    bool inWorld() const;
    /// The world it is registered with while enabled and active, or null.
    PhysicsWorld* world() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape at the given world scale, centred on its origin; null (with a message) when the
    /// parameters or the scale give no sensible shape. A bare Collider has none and stays out.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const;
    /// Tells the world the shape has to be made again.
    void ShapeChanged();
    /// True for shapes that can move with a rigid body (meshes cannot).
    virtual bool canBeDynamic() const { return true; }
    /// The object's path for messages, also before the collider is attached.
    std::string describeOwner() const;

    bool isTrigger_ = false;
    Vector3 center_;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    // Runtime state: never copied.
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own body: static, trigger or controller
    Rigidbody* attached_ = nullptr;              // resolved owner body
    Rigidbody* compoundOf_ = nullptr;            // the body whose compound holds our shape
    GameObject* syncedParent_ = nullptr;
    uint64_t syncedVersion_ = ~uint64_t(0);
    Vector3 shapeScale_;
    bool shapeDirty_ = true;
    bool needsAttach_ = true;
    bool controller_ = false;  // set by CharacterController: moves on its own, stays upright
    bool objectInBullet_ = false;
    bool badPoseReported_ = false;
    bool badShapeReported_ = false;
    uint64_t seenSerial_ = 0;  // the world's last gathering of moved things that held it
    uint64_t hearsRevision_ = ~uint64_t(0);  // the scene's trigger-hooks revision `hears_` was found under
    bool hears_ = false;                     // a trigger hook on its object or its body's
};

}  // namespace hh
