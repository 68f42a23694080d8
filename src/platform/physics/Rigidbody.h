// A rigid body: the object follows the simulation (or, kinematic, the
// simulation follows the object's transform).
//
// Its solid colliders, on its object and on children without a rigid body of
// their own, form one compound shape. The centre of mass is the object's
// origin. A body with no solid collider still falls, but touches nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace hh {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           ///< [Units: N], applied over the step, mass matters
    Acceleration,    ///< [Units: m/s^2], over the step, mass ignored
    Impulse,         ///< [Units: N s], at once, mass matters
    VelocityChange,  ///< [Units: m/s], at once, mass ignored
};

class Rigidbody : public Component {
    HH_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// [Units: kg] [Limit: > 0, finite]
    float mass() const { return mass_; }
    bool setMass(float m);
    /// Linear drag: the velocity falls by the factor 1 / (1 + drag * dt) each step. [Limit: >= 0]
    float drag() const { return drag_; }
    bool setDrag(float d);
    /// The same for the angular velocity. [Limit: >= 0]
    float angularDrag() const { return angularDrag_; }
    bool setAngularDrag(float d);
    /// A kinematic body follows its transform and pushes simulated bodies aside.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Locks the rotation (the body only slides).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Swept collision for a small, fast body (a dart, a grenade): between two steps it is swept
    /// as a sphere of `kSweptRadius` against solid colliders, so it cannot pass through a wall.
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);
    /// [Units: m]
    static constexpr float kSweptRadius = 0.02f;

    /// [Units: m/s]
    Vector3 velocity() const;
    bool setVelocity(const Vector3& v);
    /// [Units: rad/s]
    Vector3 angularVelocity() const;
    bool setAngularVelocity(const Vector3& w);

    /// Forces and impulses; non-finite values are refused with a message.
    bool AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    bool AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    bool AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `worldCentre` that falls off linearly to zero at `radius`. [Units: N, m]
    bool AddExplosionForce(float force, const Vector3& worldCentre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Moves the object now (a kinematic body carries what it touches along).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void applyMassAndFlags();
    void applyDamping();
    float simMass() const;  // the mass the simulation uses
    bool inBullet() const { return body_ != nullptr && inBullet_; }

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool continuous_ = false;

    // Runtime state: never copied.
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> placeholder_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> parts_;  // parallel to the compound's children; null for the placeholder
    uint64_t syncedVersion_ = ~uint64_t(0);
    bool inBullet_ = false;
    bool badPoseReported_ = false;
    uint64_t seenSerial_ = 0;  // the world's last gathering of moved things that held it
    Vector3 velocity_;  // mirrors the body's while it is out of the world
    Vector3 angularVelocity_;
};

}  // namespace hh
