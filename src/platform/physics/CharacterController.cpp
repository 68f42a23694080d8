/*
 * Moves an upright capsule through the Bullet world by sweeping it, without simulating a body.
 * Move brings the world's transforms up to date, pushes the capsule out of overlaps, then has
 * passes go up, across (through slide) and down, and writes the final position back to the
 * transform. The sweep shape and its cached dimensions must match the current scale before a sweep
 * or overlap test runs, so Move refreshes them first. Distance and hits gather in moved_ and
 * pending_ during one Move, while flags_ carries the grounded state to the next one, where it
 * decides whether stepping is allowed.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

using namespace physics_detail;

// Values written through these names bypass the setters and their range checks, so CreateShape
// tests the resulting dimensions again.
HH_REFLECT(CharacterController) {
    HH_BASE(Collider);
    r.field("radius", &CharacterController::radius_);
    r.field("height", &CharacterController::height_);
    r.field("stepOffset", &CharacterController::stepOffset_);
    r.field("slopeLimit", &CharacterController::slopeLimit_);
    r.field("skinWidth", &CharacterController::skinWidth_);
    r.field("minMoveDistance", &CharacterController::minMoveDistance_);
}

// Hits are handed out after the Move that made them, so the collider may no longer resolve by
// then; the answer is null in that case.
GameObject* ControllerColliderHit::gameObject() const {
    Collider* c = collider();
    return c ? &c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    Collider* c = collider();
    return c ? &c->transform() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

namespace {

// Each round deals with one obstacle, so a corner of two walls needs at least two. Whatever is
// left of the move after the last round is dropped.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// The nearest solid thing a sweep runs into, ignoring surfaces it moves away from or along.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const CharacterController& self;
    PhysicsWorld& world;
    btVector3 dir;
    Collider* collider = nullptr;
    btVector3 normal, point;

    SweepCallback(const CharacterController& s, PhysicsWorld& w, const btVector3& d) : self(s), world(w), dir(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A compound body can hold several colliders, so here it is only asked whether it may
        // block at all; addSingleResult decides again for the child that was hit.
        if (o->getUserIndex() == kCompoundBody) return PhysicsWorld::BodyMayBlock(o, self);
        auto* c = static_cast<const Collider*>(o->getCollisionShape()->getUserPointer());
        return c && !c->isTrigger() && world.PairAllowed(self, *c);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the current closest fraction leaves the nearest accepted hit in force.
        if (!c || c->isTrigger() || !world.PairAllowed(self, *c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // With a level move (1, 0, 0) over a flat floor of normal (0, 1, 0) the dot product is 0,
        // so the floor underfoot does not stop the move. A wall facing the capsule gives -1 and
        // does.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // leaving or grazing: not in the way
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = n.length2() > 1e-12f ? n.normalized() : -dir;
        // Despite its name, Bullet fills this with a world-space point in a convex sweep.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// The deepest overlap of the capsule with something solid.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const CharacterController& self;
    PhysicsWorld& world;
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    // Stays 0 when nothing overlaps, which is how the recovery loop knows it is done.
    float depth = 0;

    PenetrationCallback(const CharacterController& s, PhysicsWorld& w, const btCollisionObject* p)
        : self(s), world(w), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == probe) return false;
        if (o->getUserIndex() == kCompoundBody) return PhysicsWorld::BodyMayBlock(o, self);
        auto* c = static_cast<const Collider*>(o->getCollisionShape()->getUserPointer());
        return c && !c->isTrigger() && world.PairAllowed(self, *c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet may pass the pair in either order, and both the other collider and the sign of
        // the normal depend on it.
        const bool weAreA = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = weAreA ? w1 : w0;
        auto* c = static_cast<const Collider*>(other->getCollisionShape()->getUserPointer());
        if (!c || c->isTrigger() || !world.PairAllowed(self, *c)) return 0;
        const float d = cp.getDistance();
        // Distances are negative when shapes overlap. Contacts shallower than 0.0001 are ignored,
        // and a contact replaces the stored push only if it is deeper: -0.03 after -0.01 raises
        // depth from 0.01 to 0.03.
        if (d >= -1e-4f || -d <= depth) return 0;
        depth = -d;
        // The normal on B points from B towards A.
        push = (weAreA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
        return 0;
    }
};

}  // namespace

// The outcome of one sweep; the other fields carry a result only when hit is true.
struct CharacterController::Sweep {
    bool hit = false;
    float distance = 0;  // along the sweep to the contact [m]
    Collider* collider = nullptr;
    Vector3 normal, point;
};

CharacterController::CharacterController() { controller_ = true; }

CharacterController::CharacterController(const CharacterController& o)
    : Collider(o),
      radius_(o.radius_),
      height_(o.height_),
      stepOffset_(o.stepOffset_),
      slopeLimit_(o.slopeLimit_),
      skinWidth_(o.skinWidth_),
      minMoveDistance_(o.minMoveDistance_) {
    // The base copy constructor does not copy this mark, so it has to be set again. Flags,
    // velocity and the sweep shape also start fresh in a copy.
    controller_ = true;
}

CharacterController::~CharacterController() = default;

namespace {
// Returns false so that a setter can log and fail in one statement. The object is described only
// once the controller has a handle, that is, once it is attached.
bool refuse(const CharacterController& c, const std::string& what, float v, float kept) {
    Log::Error("controller " + what + " " + std::to_string(v) + " of " +
               (c.handle() ? describe(c.gameObject()) : std::string("a detached controller")) + " refused; kept " +
               std::to_string(kept));
    return false;
}
}  // namespace

bool CharacterController::setRadius(float r) {
    if (!std::isfinite(r) || !(r > 0)) return refuse(*this, "radius", r, radius_);
    radius_ = r;
    ShapeChanged();
    return true;
}

bool CharacterController::setHeight(float h) {
    // Zero is accepted because a height below twice the radius is raised to that when the capsule
    // is built, which gives a sphere.
    if (!std::isfinite(h) || h < 0) return refuse(*this, "height", h, height_);
    height_ = h;
    ShapeChanged();
    return true;
}

bool CharacterController::setStepOffset(float s) {
    if (!std::isfinite(s) || s < 0) return refuse(*this, "step offset", s, stepOffset_);
    // No ShapeChanged here, nor for the slope limit and skin width: the collision shape does not
    // depend on them and Move reads them afresh.
    stepOffset_ = s;
    return true;
}

bool CharacterController::setSlopeLimit(float d) {
    if (!std::isfinite(d) || d < 0 || d > 180) return refuse(*this, "slope limit", d, slopeLimit_);
    slopeLimit_ = d;
    return true;
}

bool CharacterController::setSkinWidth(float s) {
    if (!std::isfinite(s) || !(s > 0)) return refuse(*this, "skin width", s, skinWidth_);
    skinWidth_ = s;
    return true;
}

// Uses the same formula as CreateShape and must stay in step with it, or the controller would
// sweep a different capsule from the one others collide with. Radius 0.5 and height 2 at scale 1
// give a half cylinder of 0.5; doubling the x scale gives r = 1 and a half cylinder of 0, a
// sphere.
void CharacterController::scaledDims(float& r, float& halfCylinder) const {
    const Vector3 s = transform().lossyScale();
    r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h = std::max(height_ * std::fabs(s.y), 2 * r);
    halfCylinder = 0.5f * h - r;
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale) const {
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float h = std::max(height_ * std::fabs(scale.y), 2 * r);
    // A null shape keeps the collider out of the world, and Move then stops at its inWorld check.
    if (!std::isfinite(r) || !std::isfinite(h) || !(r > 1e-4f)) {
        Log::Error("controller of " + describeOwner() + " has no volume at scale " + str(scale) +
                   "; left out of the world");
        return nullptr;
    }
    // Bullet's capsule height leaves out the caps, so radius 0.5 and total height 2 give a
    // cylinder of 1.
    return std::make_unique<btCapsuleShape>(r, h - 2 * r);
}

// The centre offset scales and turns with the object although the capsule itself stays upright, so
// a tilted object shifts the capsule sideways without tilting it.
Vector3 CharacterController::capsuleCentre() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), center_);
}

bool CharacterController::sweep(const Vector3& from, const Vector3& to, Sweep& out) {
    out = Sweep{};
    const btVector3 a = toBt(from), b = toBt(to);
    const btVector3 d = b - a;
    const float len = d.length();
    // Keeps the division by len below from blowing up; a sweep this short counts as free.
    if (len < 1e-7f) return false;
    SweepCallback cb(*this, *world_, d / len);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    world_->bullet().convexSweepTest(static_cast<btConvexShape*>(sweepShape_.get()), ta, tb, cb, 0);
    if (!cb.collider) return false;
    out.hit = true;
    // The fraction covers the whole swept length, including the skin that callers add to it, so
    // they subtract skinWidth_ again to find how far the capsule may go.
    out.distance = cb.m_closestHitFraction * len;
    out.collider = cb.collider;
    out.normal = toHh(cb.normal);
    out.point = toHh(cb.point);
    return true;
}

Vector3 CharacterController::recoverFromPenetration(const Vector3& centre) {
    // The probe is never added to the world; it only lends contactTest a shape and a pose.
    btCollisionObject probe;
    probe.setCollisionShape(sweepShape_.get());
    Vector3 c = centre;
    for (int i = 0; i < kRecoverIterations; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(c)));
        PenetrationCallback cb(*this, *world_, &probe);
        world_->bullet().contactTest(&probe, cb);
        if (cb.depth <= 0) break;
        // The small excess carries the capsule just past the surface, so the next round does not
        // find the same overlap: a depth of 0.05 moves it 0.05005. Pushing out of one collider can
        // press into another, hence the repeated test.
        c += toHh(cb.push) * 1.001f;
    }
    return c;
}

void CharacterController::report(const Sweep& s, const Vector3& direction) {
    // One report per collider and Move: what the game wants is "what did I run into".
    for (const ControllerColliderHit& h : pending_)
        if (h.colliderRef.get() == s.collider) return;
    ControllerColliderHit h;
    h.controllerRef = Ref<CharacterController>(this);
    h.colliderRef = Ref<Collider>(s.collider);
    h.point = s.point;
    h.normal = s.normal;
    h.moveDirection = direction;
    h.moveLength = moved_;
    pending_.push_back(h);
}

// Whether the surface under a landing can be stood on. A capsule landing on the edge of a
// step gets a slanted contact normal; the face beside the edge tells the truth.
bool CharacterController::walkableAt(const Sweep& landing) const {
    // A steeper slope has a smaller upward normal: a limit of 45 degrees asks for y of at least
    // about 0.707.
    const float minWalkY = std::cos(slopeLimit_ * kDeg2Rad);
    if (landing.normal.y >= minWalkY) return true;
    Vector3 away{landing.normal.x, 0, landing.normal.z};
    if (away.sqrMagnitude() < 1e-10f) return false;
    away = away.normalized();
    // The normal points from the step towards the capsule, so going against it puts the ray 0.02 m
    // in over the step. It starts 0.05 m above the contact and ends 0.1 m below it, enough to meet
    // the top face beside the edge.
    const btVector3 from = toBt(landing.point - away * 0.02f + Vector3::up() * 0.05f);
    const btVector3 to = from - btVector3(0, 0.15f, 0);
    // Filters bodies as the sweeps do, so a trigger lying over the step cannot answer for the
    // surface.
    struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
        const CharacterController& self;
        PhysicsWorld& world;
        SolidRay(const btVector3& a, const btVector3& b, const CharacterController& s, PhysicsWorld& w)
            : ClosestRayResultCallback(a, b), self(s), world(w) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o->getUserIndex() == kCompoundBody) return PhysicsWorld::BodyMayBlock(o, self);
            auto* c = static_cast<const Collider*>(o->getCollisionShape()->getUserPointer());
            return c && !c->isTrigger() && world.PairAllowed(self, *c);
        }
    } ray(from, to, *this, *world_);
    world_->bullet().rayTest(from, to, ray);
    // Finding nothing beside the edge counts as not walkable.
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= minWalkY;
}

// Moves along `move`, sliding along what it hits. Walls too steep to walk count as upright.
Vector3 CharacterController::slide(Vector3 centre, Vector3 move, int& flags, float stepTop) {
    const float minWalkY = std::cos(slopeLimit_ * kDeg2Rad);
    const Vector3 original = move;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float len = move.magnitude();
        if (len < 1e-6f) break;
        const Vector3 d = move / len;
        Sweep s;
        // Looks one skin width further than the move, so that an obstacle just beyond its end
        // still shortens it and the gap is kept.
        if (!sweep(centre, centre + d * (len + skinWidth_), s)) {
            centre += move;
            moved_ += len;
            break;
        }
        // With a skin of 0.08 a hit at 0.5 allows 0.42 of travel. A hit at 0.05 allows none, and
        // the clamp prevents a step backwards.
        const float travel = std::clamp(s.distance - skinWidth_, 0.0f, len);
        centre += d * travel;
        moved_ += travel;
        // Running into walkable ground on the way (a ramp) is ground; anything else is a side.
        flags |= s.normal.y >= minWalkY ? CollisionBelow : CollisionSides;
        report(s, d);
        Vector3 n = s.normal;
        const Vector3 flat{n.x, 0, n.z};
        // Too steep to walk, or an edge higher than a step: the round foot must not ride up it.
        const bool wall = n.y < minWalkY || s.point.y > stepTop;
        // Flattening takes the upward part out of the slide: a 60 degree slope with normal (0.87,
        // 0.5, 0) acts as a wall of normal (1, 0, 0). A walkable ramp keeps its own normal, so the
        // rest of the move turns uphill.
        if (wall && flat.sqrMagnitude() > 1e-8f) n = flat.normalized();
        // Only the untravelled part goes on, less what points into the surface: 0.58 left at 45
        // degrees to a wall becomes about 0.41 along it.
        move = Vector3::ProjectOnPlane(d * (len - travel), n);
        // Never slide back against the way we wanted to go.
        if (Vector3::Dot(move, original) <= 0) break;
    }
    return centre;
}

// One try at a move: up (its rise and the step), across (sliding), down (its fall and the step).
Vector3 CharacterController::passes(Vector3 c, const Vector3& displacement, bool stepping, int& flags,
                                    bool& badLanding) {
    badLanding = false;
    // The foot before this move, and the highest edge it may step onto.
    const float stepTop = c.y - (sweepHalf_ + sweepRadius_) + stepOffset_ + 1e-3f;
    const Vector3 horizontal{displacement.x, 0, displacement.z};
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    // The step lift comes on top of the real rise: rising 0.1 with a step offset of 0.3 tries to
    // go up 0.4.
    const float wantUp = rise + (stepping ? stepOffset_ : 0.0f);

    float lifted = 0;
    if (wantUp > 0) {
        Sweep s;
        lifted = wantUp;
        if (sweep(c, c + Vector3::up() * (wantUp + skinWidth_), s)) {
            lifted = std::clamp(s.distance - skinWidth_, 0.0f, wantUp);
            // A ceiling that only cuts into the step lift is no hit. With a rise of 0.1, a lift of
            // 0.25 passes silently and leaves 0.15 for stepping; a lift of 0.05 reports the
            // ceiling.
            if (lifted < rise) {
                flags |= CollisionAbove;
                report(s, Vector3::up());
            }
        }
        c += Vector3::up() * lifted;
    }
    const float stepLift = std::max(0.0f, lifted - rise);

    c = slide(c, horizontal, flags, stepTop);

    // The step lift is taken back in full, so a move over flat ground that met no step ends at the
    // height it started from.
    const float drop = fall + stepLift;
    if (drop > 0) {
        Sweep s;
        if (sweep(c, c - Vector3::up() * (drop + skinWidth_), s)) {
            // A travel shorter than stepLift means the capsule ended on something higher: lifted
            // 0.3 and lowered 0.1, it has climbed 0.2. Only such landings are checked for being
            // too high or too steep.
            const float travel = std::clamp(s.distance - skinWidth_, 0.0f, drop);
            c -= Vector3::up() * travel;
            flags |= s.normal.y > 0 ? CollisionBelow : CollisionSides;
            report(s, Vector3::down());
            // A step that lands higher than a step, or on a slope too steep to walk, was a way
            // up something it may not climb.
            if (stepLift > 0 && travel < stepLift - 1e-4f && (s.point.y > stepTop || !walkableAt(s)))
                badLanding = true;
        } else {
            // Nothing below sets no ground flag here, so walking off a ledge can end the grounded
            // state.
            c -= Vector3::up() * drop;
        }
    }
    return c;
}

int CharacterController::Move(const Vector3& displacement) {
    if (!isActiveAndEnabled() || !world_) return CollisionNone;
    if (!displacement.isFinite()) {
        Log::Error("controller of " + describe(gameObject()) + " asked to move by " + str(displacement) +
                   "; it stays where it is");
        return CollisionNone;
    }
    const float dist = displacement.magnitude();
    if (dist < minMoveDistance_) {
        velocity_ = Vector3{};
        // The previous flags are kept and returned, so a controller that stands still stays
        // grounded.
        return flags_;
    }
    // Objects moved through their transforms since the last sync would otherwise be swept against
    // at their old places.
    world_->SyncTransforms();
    if (!inWorld()) return CollisionNone;  // no valid shape or pose: the world has said why
    float r, half;
    scaledDims(r, half);
    // The shape is rebuilt only when the scaled size has changed, as Move may run every frame.
    if (!sweepShape_ || r != sweepRadius_ || half != sweepHalf_) {
        sweepShape_ = std::make_unique<btCapsuleShape>(r, 2 * half);
        sweepShape_->setUserPointer(this);
        sweepRadius_ = r;
        sweepHalf_ = half;
    }
    const Vector3 start = capsuleCentre();
    // Taken before moving, so the same offset turns the final capsule centre back into a transform
    // position.
    const Vector3 offset = start - transform().position();
    const bool wasGrounded = isGrounded();
    // Stepping needs ground underfoot and a sideways move; without the first condition a falling
    // controller would be lifted onto ledges.
    const bool canStep = wasGrounded && stepOffset_ > 0 && (displacement.x != 0 || displacement.z != 0);
    const Vector3 c0 = recoverFromPenetration(start);

    int flags = CollisionNone;
    bool badLanding = false;
    pending_.clear();
    moved_ = 0;
    Vector3 c = passes(c0, displacement, canStep, flags, badLanding);
    // The second try starts again from c0 with no step, and the flags, hits and distance of the
    // first are thrown away. It cannot end in another bad landing, because its step lift is 0.
    if (badLanding) {
        flags = CollisionNone;
        pending_.clear();
        moved_ = 0;
        c = passes(c0, displacement, false, flags, badLanding);
    }

    flags_ = flags;
    const float dt = Time::deltaTime();
    // Measured from the position before recovery, so a push out of an overlap counts as velocity
    // too. A frame time of 0 gives zero velocity.
    velocity_ = dt > 0 ? (c - start) / dt : Vector3{};
    transform().setPosition(c - offset);
    world_->SyncCollider(*this);
    // Hits are queued only now, so those of a discarded step attempt never reach the game.
    for (const ControllerColliderHit& h : pending_) world_->QueueHit(h);
    pending_.clear();
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!speed.isFinite()) {
        Log::Error("controller of " + describe(gameObject()) + " asked to move at " + str(speed) +
                   "; it stays where it is");
        return false;
    }
    const float dt = Time::deltaTime();
    const float g = world_ ? -world_->gravity().y : 9.81f;
    // Falling speed builds up by g * dt for each airborne call, about 0.196 m/s at 9.81 and 0.02
    // s, and drops to 0 on the ground.
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + g * dt;
    // The vertical part of speed is ignored. On the ground the fall speed is 0, so the move
    // presses down by skinWidth_ instead, which lets the down pass find the floor again even when
    // no step is tried.
    Move(Vector3{speed.x, 0, speed.z} * dt + Vector3::down() * (fallSpeed_ * dt + (isGrounded() ? skinWidth_ : 0.0f)));
    return isGrounded();
}

}  // namespace hh
