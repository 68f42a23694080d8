// A capsule character controller: moved by a displacement, it slides along
// walls, climbs steps up to `stepOffset`, will not walk up slopes steeper
// than `slopeLimit`, and keeps `skinWidth` of air between itself and what it
// touches. It stands upright whatever the object's rotation.
//
// It blocks rays, bodies and other controllers and sets off triggers like any
// collider, but pushes nothing by itself: a game that wants pushing does it
// in OnControllerColliderHit with the reported rigid body.
//
// Hits are collected during Move and reported to the controller's object
// after the physics step (those of moves made in Update, after LateUpdate).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace hh {

class CharacterController;
class Rigidbody;
class Transform;

/// What a Move touched: bits of CollisionFlags.
enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

/// A collider the controller ran into during a Move.
struct ControllerColliderHit {
    Ref<CharacterController> controllerRef;
    Ref<Collider> colliderRef;
    /// World point of the contact. [Units: m]
    Vector3 point;
    /// Surface normal at the contact, facing the controller.
    Vector3 normal;
    /// Unit direction of the part of the move that hit: the rise (up), the way across (level) or
    /// the fall (down), as a move is made in those three passes. Running into a box while the
    /// move also presses down reads level, so a game can tell a push from a landing.
    Vector3 moveDirection;
    /// How far the move had gone when it hit. [Units: m]
    float moveLength = 0;

    CharacterController* controller() const { return controllerRef.get(); }
    Collider* collider() const { return colliderRef.get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    /// The rigid body of the hit collider, or null.
    Rigidbody* rigidbody() const;
};

class CharacterController : public Collider {
    HH_COMPONENT(CharacterController)
public:
    CharacterController();
    CharacterController(const CharacterController& other);
    ~CharacterController() override;

    /// Moves by `displacement` (world space) as far as the world lets it; returns CollisionFlags bits.
    /// A disabled or inactive controller does not move and returns CollisionNone. [Units: m]
    int Move(const Vector3& displacement);
    /// Moves by `speed * Time::deltaTime()` along the ground plus a fall under gravity. [Units: m/s]
    bool SimpleMove(const Vector3& speed);

    /// Grounded after the last Move: something was under it.
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    int collisionFlags() const { return flags_; }
    /// Displacement of the last Move divided by its frame's time. [Units: m/s]
    Vector3 velocity() const { return velocity_; }

    /// [Units: m] [Limit: > 0, finite]
    float radius() const { return radius_; }
    bool setRadius(float r);
    /// Total height, caps included; below twice the radius it is taken as twice the radius. [Units: m]
    float height() const { return height_; }
    bool setHeight(float h);
    /// Tallest step it walks up. [Units: m] [Limit: >= 0]
    float stepOffset() const { return stepOffset_; }
    bool setStepOffset(float s);
    /// Steepest slope it walks up. [Units: degrees] [Limit: 0 to 180]
    float slopeLimit() const { return slopeLimit_; }
    bool setSlopeLimit(float degrees);
    /// Air kept between the capsule and what it touches. [Units: m] [Limit: > 0]
    float skinWidth() const { return skinWidth_; }
    bool setSkinWidth(float s);
    /// Moves shorter than this are skipped. [Units: m] [Limit: >= 0]
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float d) { minMoveDistance_ = std::isfinite(d) ? std::max(0.0f, d) : minMoveDistance_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool canBeDynamic() const override { return false; }

private:
    friend class PhysicsWorld;
    struct Sweep;

    void scaledDims(float& radius, float& halfCylinder) const;
    Vector3 capsuleCentre() const;
    Vector3 recoverFromPenetration(const Vector3& centre);
    bool sweep(const Vector3& from, const Vector3& to, Sweep& out);
    bool walkableAt(const Sweep& landing) const;
    Vector3 passes(Vector3 centre, const Vector3& displacement, bool stepping, int& flags, bool& badLanding);
    Vector3 slide(Vector3 centre, Vector3 move, int& flags, float stepTop);
    void report(const Sweep& s, const Vector3& direction);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;

    // Runtime state: never copied.
    int flags_ = CollisionNone;
    Vector3 velocity_;
    float fallSpeed_ = 0;  // SimpleMove's own gravity [m/s]
    std::vector<ControllerColliderHit> pending_;  // hits of the Move under way
    float moved_ = 0;
    std::unique_ptr<btCollisionShape> sweepShape_;
    float sweepRadius_ = 0, sweepHalf_ = 0;
};

}  // namespace hh
