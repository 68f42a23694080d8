/*
 * Keeps one body's settings and velocities and hands changes on to Bullet. The numeric setters
 * check a value, store it, and only then touch the simulation, so a setting survives while there
 * is no world or Bullet body to receive it. Mass and switches go through the world's BodyChanged,
 * while damping and velocities are written straight to the Bullet body. Enabling joins the scene's
 * PhysicsWorld and disabling leaves it. Forces act on an existing, non-kinematic body, whereas
 * MovePosition and MoveRotation go through the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

using namespace physics_detail;

HH_REFLECT(Rigidbody) {
    // Through the setters, so the simulation hears of every change (and refuses bad values).
    r.property("mass", &Rigidbody::mass, &Rigidbody::setMass);
    r.property("drag", &Rigidbody::drag, &Rigidbody::setDrag);
    r.property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag);
    r.property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic);
    r.property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity);
    r.property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation);
    r.property("continuous", &Rigidbody::continuous, &Rigidbody::setContinuous);
    r.property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity);
    r.property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
    HH_OP(WakeUp);
    HH_OP(Sleep);
}

namespace {
// Returns false so that a setter can log and fail in one statement. The handle is tested first
// because a detached body has no object to describe.
bool refuse(const Rigidbody& b, const std::string& what) {
    Log::Error(what + " for the rigid body of " + (b.handle() ? describe(b.gameObject()) : std::string("a detached body")) +
               " refused");
    return false;
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Copies the settings alone. The world, Bullet objects and velocities keep their defaults, so the
// copy is in no simulation until it is enabled itself.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      isKinematic_(o.isKinematic_),
      useGravity_(o.useGravity_),
      freezeRotation_(o.freezeRotation_),
      continuous_(o.continuous_) {}

// Covers a body destroyed while it still has a world, which would otherwise keep a dangling
// pointer in its list.
Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { scene().system<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::applyMassAndFlags() {
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::applyDamping() {
    if (!body_) return;
    // Bullet scales the velocity by (1 - damping)^dt each step; pick the damping that makes
    // that 1 / (1 + drag * dt) for our step.
    const float dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02f;
    // With drag 1 and a step of 0.02 s, 1.02^-50 is about 0.37, so the damping is about 0.63.
    // Bullet then keeps 0.37^0.02, or 1/1.02, of the velocity in each step. The result depends on
    // the step length, so it must be worked out again when that changes.
    auto damping = [dt](float d) {
        if (!std::isfinite(d) || d <= 0) return 0.0f;  // a drag set by name may be anything
        return std::clamp(1.0f - std::pow(1.0f + d * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    body_->setDamping(damping(drag_), damping(angularDrag_));
}

// Prefers the mass Bullet holds, as its inverse: 0.5 gives 2 kg. Bullet stores an inverse mass of
// 0 for a body that forces cannot move, so that case falls back to the set mass, and to 1 if that
// is unusable.
float Rigidbody::simMass() const {
    return body_ && body_->getInvMass() > 0 ? 1.0f / body_->getInvMass() : (std::isfinite(mass_) && mass_ > 0 ? mass_ : 1.0f);
}

bool Rigidbody::setMass(float m) {
    if (!std::isfinite(m) || !(m > 0)) return refuse(*this, "mass " + std::to_string(m));
    mass_ = m;
    applyMassAndFlags();
    return true;
}

bool Rigidbody::setDrag(float d) {
    if (!std::isfinite(d) || d < 0) return refuse(*this, "drag " + std::to_string(d));
    drag_ = d;
    applyDamping();
    return true;
}

bool Rigidbody::setAngularDrag(float d) {
    if (!std::isfinite(d) || d < 0) return refuse(*this, "angular drag " + std::to_string(d));
    angularDrag_ = d;
    applyDamping();
    return true;
}

void Rigidbody::setIsKinematic(bool on) {
    // Setting the same value again must not cost a sync and a rebuild of the flags.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (world_) {
        world_->SyncTransforms();  // a body turning kinematic starts from where its object is
        applyMassAndFlags();
    }
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    applyMassAndFlags();
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    applyMassAndFlags();
}

void Rigidbody::setContinuous(bool on) {
    continuous_ = on;
    applyMassAndFlags();
}

// While a Bullet body exists its live value wins, because the simulation changes it without
// updating velocity_.
Vector3 Rigidbody::velocity() const { return body_ ? toHh(body_->getLinearVelocity()) : velocity_; }

Vector3 Rigidbody::angularVelocity() const { return body_ ? toHh(body_->getAngularVelocity()) : angularVelocity_; }

bool Rigidbody::setVelocity(const Vector3& v) {
    if (!v.isFinite()) return refuse(*this, "velocity " + str(v));
    velocity_ = v;
    // Bullet does not wake a sleeping body when its velocity is set, so activate must follow or
    // the body would stay put. A kinematic body only records the value, since its transform drives
    // it.
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(toBt(v));
        body_->activate(true);
    }
    return true;
}

bool Rigidbody::setAngularVelocity(const Vector3& w) {
    if (!w.isFinite()) return refuse(*this, "angular velocity " + str(w));
    angularVelocity_ = w;
    if (body_ && !isKinematic_) {
        body_->setAngularVelocity(toBt(w));
        body_->activate(true);
    }
    return true;
}

bool Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (!f.isFinite()) return refuse(*this, "force " + str(f));
    // True means the force was a valid value, not that it moved anything: a body without a Bullet
    // object or a kinematic one ignores it.
    if (!body_ || isKinematic_) return true;
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(toBt(f)); break;
        // Bullet divides a force by the mass, so multiplying first cancels it: 3 m/s^2 on a 2 kg
        // body is applied as 6 N.
        case ForceMode::Acceleration: body_->applyCentralForce(toBt(f * simMass())); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(toBt(f)); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + toBt(f)); break;
    }
    body_->activate(true);
    return true;
}

bool Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (!f.isFinite() || !p.isFinite()) return refuse(*this, "force " + str(f) + " at " + str(p));
    if (!body_ || isKinematic_) return true;
    // Bullet wants the point as an offset from the centre of mass, in world axes. A zero offset
    // gives a push without spin.
    const btVector3 rel = toBt(p) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(toBt(f), rel); break;
        case ForceMode::Acceleration: body_->applyForce(toBt(f * simMass()), rel); break;
        case ForceMode::Impulse: body_->applyImpulse(toBt(f), rel); break;
        // Sent as an impulse scaled by the mass, rather than added to the velocity as in AddForce,
        // so that a push off the centre also turns the body.
        case ForceMode::VelocityChange: body_->applyImpulse(toBt(f * simMass()), rel); break;
    }
    body_->activate(true);
    return true;
}

bool Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (!t.isFinite()) return refuse(*this, "torque " + str(t));
    if (!body_ || isKinematic_) return true;
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(toBt(t)); break;
        case ForceMode::Acceleration: body_->applyTorque(toBt(t * simMass())); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(toBt(t)); break;
        // Added to the spin directly, so neither mass nor inertia has a say.
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + toBt(t)); break;
    }
    body_->activate(true);
    return true;
}

bool Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwards, ForceMode mode) {
    if (!std::isfinite(force) || !centre.isFinite() || !std::isfinite(radius) || !std::isfinite(upwards))
        return refuse(*this, "explosion force");
    if (!body_ || isKinematic_) return true;
    const Vector3 pos = toHh(body_->getWorldTransform().getOrigin());
    // The push seems to come from a little below the centre, which throws bodies upwards.
    const Vector3 from = centre - Vector3::up() * upwards;
    Vector3 d = pos - from;
    const float dist = d.magnitude();
    // The distance is measured from the lowered point, so a large upwards value can put a body out
    // of reach. A radius of zero or less means no limit and no falloff.
    if (radius > 0 && dist > radius) return true;
    // With force 100 and radius 10, a body 4 m away gets 1 - 0.4 = 0.6 of it, a push of 60.
    const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // A body right at the source has no direction to be pushed in, and dividing by its distance
    // would give non-finite values, so it goes straight up.
    const Vector3 dir = dist > 1e-6f ? d / dist : Vector3::up();
    return AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!p.isFinite()) {
        refuse(*this, "position " + str(p));
        return;
    }
    // Moves the transform and not the Bullet body; the world's next sync carries the new pose
    // over.
    transform().setPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!q.isFinite()) {
        refuse(*this, "rotation");
        return;
    }
    transform().setRotation(q);
}

bool Rigidbody::IsSleeping() const { return body_ && !isKinematic_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    // The velocities are cleared before the state changes, or the body would resume its old motion
    // on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

}  // namespace hh
