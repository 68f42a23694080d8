#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

using namespace physics_detail;

namespace {

uint64_t idOf(const Component& c) {
    HandleId h = c.handle();
    return (uint64_t(h.index) << 32) | h.generation;
}

bool sameBody(const btCollisionObject* o, const Collider& c) {
    return o->getUserIndex() == kCompoundBody && static_cast<const Rigidbody*>(o->getUserPointer()) == c.attachedRigidbody();
}

// Pairs of whole Bullet objects that involve a compound; pairs inside a compound are judged
// shape by shape in shapePairAllowed, pairs of single colliders by PairAllowed.
bool objectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) {
    const bool ca = a->getUserIndex() == kCompoundBody, cb = b->getUserIndex() == kCompoundBody;
    if (ca && cb) return a != b;
    if (ca || cb) {
        const btCollisionObject* other = ca ? b : a;
        auto* c = static_cast<const Collider*>(other->getCollisionShape()->getUserPointer());
        return !c || !sameBody(ca ? a : b, *c);
    }
    return true;
}

// What the world watches on an object: its colliders and its bodies.
constexpr int kWatchedCollider = 1, kWatchedBody = 2;

// Broadphase groups. Solids that only follow their transforms (static ones, kinematic bodies,
// controllers) never push each other and nothing reads their contacts, so they never even pair:
// a door leaf standing in its frame costs nothing per step. A trigger pairs with everything that
// moves, and a trigger that moves with everything: a trap hears the floor it lands on.
constexpr int kTriggerGroup = 64;  // the first bit Bullet leaves free
constexpr int kFollowers = int(btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);

struct BroadphaseGroup {
    int group, mask;
};

BroadphaseGroup broadphaseGroupOf(bool mover, bool trigger, bool simulated) {
    const int all = int(btBroadphaseProxy::AllFilter);
    if (simulated) return {int(btBroadphaseProxy::DefaultFilter), all};
    if (!trigger)
        return {mover ? int(btBroadphaseProxy::KinematicFilter) : int(btBroadphaseProxy::StaticFilter), all ^ kFollowers};
    if (mover) return {int(btBroadphaseProxy::KinematicFilter) | kTriggerGroup, all};
    // A standing trigger meets neither standing solids nor other standing triggers.
    return {kTriggerGroup, all ^ int(btBroadphaseProxy::StaticFilter) ^ kTriggerGroup};
}

// Objects that the simulation itself moves this step; everything else moves only when we set
// its pose.
bool simulatedAndAwake(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && o->isActive(); }

// The step in which an object was last placed, reshaped, put into the world or moved by the
// simulation, kept in its third user index: an object placed before this step stands where it
// stood in the last one.
bool movedBefore(const btCollisionObject* o, uint64_t step) { return uint64_t(o->getUserIndex3()) < step; }

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, PhysicsWorld& world) : btCollisionDispatcher(config), world_(world) {
        setNearCallback(&Dispatcher::nearCallback);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Objects that only follow their transforms push nothing, and nothing reads their
        // contacts unless one side is a trigger: a door leaf against its wall costs no narrowphase.
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && !mayHoldTrigger(a) &&
            !mayHoldTrigger(b))
            return false;
        return btCollisionDispatcher::needsCollision(a, b) && allowed(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && allowed(a, b);
    }

    /// Off: every pair meets anew every step, as Bullet does by itself.
    bool keepRestingPairs = true;
    /// The step being taken, counted from 1, and whether what may meet what has changed since the last.
    uint64_t step = 0;
    bool filterChanged = true;
    /// Pairs met anew and pairs kept from before in the last step.
    int pairsMet = 0, pairsKept = 0;

private:
    // When neither side has moved since the last step and what may meet what is as it was, the
    // last step's answer holds: its contacts stand, or it had none to make. A pair new to the
    // broadphase cannot be among these, since overlapping anew takes a move. A trap lying on the
    // floor meets it once.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(base);
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (self.keepRestingPairs && !self.filterChanged && !simulatedAndAwake(a) && !simulatedAndAwake(b) &&
            movedBefore(a, self.step) && movedBefore(b, self.step)) {
            self.pairsKept += pair.m_algorithm != nullptr;
            return;
        }
        if (!self.needsCollision(a, b)) return;
        ++self.pairsMet;
        btCollisionDispatcher::defaultNearCallback(pair, base, info);
    }

    // Triggers always stand alone in Bullet, never inside a body's compound.
    static bool mayHoldTrigger(const btCollisionObject* o) { return !o->hasContactResponse(); }
    bool allowed(const btCollisionObject* a, const btCollisionObject* b) const {
        if (!objectsMayMeet(a, b)) return false;
        // A trigger pushes nothing: its pair matters only when one side hears triggers.
        const bool trigger = mayHoldTrigger(a) || mayHoldTrigger(b);
        const auto heard = [&] { return !trigger || world_.ObjectHearsTriggers(a) || world_.ObjectHearsTriggers(b); };
        if (a->getUserIndex() == kCompoundBody || b->getUserIndex() == kCompoundBody) return heard();
        auto* x = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
        auto* y = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
        return !x || !y || (world_.PairAllowed(*x, *y) && heard());
    }
    PhysicsWorld& world_;
};

// Bullet works out every kinematic body's velocity each step; one that has not moved since the
// last step would get the very velocity it got then, so a door standing in its frame is left be.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    StepWorld(Dispatcher& d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(&d, b, s, c), dispatcher_(d) {}

protected:
    void saveKinematicState(btScalar timeStep) override {
        // Only bodies of the kind kinematic in the simulation's list: we take a body out and put it
        // back whenever it changes kind.
        const bool sameStep = timeStep == lastTimeStep_;
        lastTimeStep_ = timeStep;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (!b->isKinematicObject() || b->getActivationState() == ISLAND_SLEEPING) continue;
            // Unmoved since before the last step: that step already left it at rest where it is.
            if (sameStep && movedBefore(b, dispatcher_.step - 1)) continue;
            b->saveKinematicState(timeStep);
        }
    }

private:
    Dispatcher& dispatcher_;
    btScalar lastTimeStep_ = -1;
};

// Bullet keeps a contact point for as long as the two sides only slide along it, and drops a pair
// whose bounds have parted only when its broadphase gets round to it: a player falling straight
// through a tall volume would seem to stay inside it for some steps after he has left. Two objects
// whose bounds (as last placed, with the contact margin) no longer meet touch nowhere.
bool boundsTouch(const btCollisionObject* a, const btCollisionObject* b) {
    const btBroadphaseProxy* pa = a->getBroadphaseHandle();
    const btBroadphaseProxy* pb = b->getBroadphaseHandle();
    return !pa || !pb || TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
}

// Shapes inside compounds: each child is one collider with its own layer.
bool shapePairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    if (s0->getUserIndex() == kPlaceholderShape || s1->getUserIndex() == kPlaceholderShape) return false;
    auto* a = static_cast<const Collider*>(s0->getUserPointer());
    auto* b = static_cast<const Collider*>(s1->getUserPointer());
    if (!a || !b) return true;
    PhysicsWorld* w = a->world();
    return !w || w->PairAllowed(*a, *b);
}

int reportedBadQueries = 0;

void reportBadQuery(const char* what, const Vector3& a, const Vector3& b) {
    // A broken caller would flood the log every frame; a few lines say enough.
    if (reportedBadQueries >= 8) return;
    ++reportedBadQueries;
    Log::Error(std::string(what) + " from " + str(a) + " along " + str(b) +
               " is not finite; it hits nothing" + (reportedBadQueries == 8 ? " (further reports muted)" : ""));
}

// Where a collider's shape sits: the object's pose with the centre offset; controllers stay upright.
bool colliderPose(const Collider& c, btTransform& out, bool upright) {
    const Transform& t = c.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const Vector3 centre = p + q * Vector3::Scale(t.lossyScale(), c.center());
    if (!centre.isFinite() || !q.isFinite()) return false;
    out = toBt(centre, upright ? Quaternion::identity() : q);
    return true;
}

bool bodyPose(const Rigidbody& b, btTransform& out) {
    const Transform& t = b.transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (!p.isFinite() || !q.isFinite()) return false;
    out = toBt(p, q);
    return true;
}

bool closeTransforms(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// The exact entry of the segment from..to into a box standing alone (its own collision object),
// as a fraction of the segment with the face normal in world space. A segment that starts inside
// the box does not hit it, as in Bullet's own ray test.
bool segmentEntersBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from, const btVector3& to,
                      btScalar& fraction, btVector3& normal) {
    const btTransform& t = o.getWorldTransform();
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 a = t.invXform(from);
    const btVector3 d = t.invXform(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - a[i]) * inv, t1 = (half[i] - a[i]) * inv;
        btScalar s = -1;  // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 local(0, 0, 0);
    local[axis] = side;
    fraction = enter;
    normal = t.getBasis() * local;
    return true;
}

// Rays seen through a layer mask. Boxes that stand alone are answered by the exact test above
// while Bullet still walks its broadphase; every other shape takes Bullet's general path.
struct MaskedRay : btCollisionWorld::RayResultCallback {
    int mask;
    btVector3 from, to;
    bool exactBoxes;
    MaskedRay(int m, const btVector3& a, const btVector3& b, bool exact) : mask(m), from(a), to(b), exactBoxes(exact) {}

    /// Takes one hit of collider `c` at `fraction`; returns the fraction the ray still reaches.
    virtual btScalar take(Collider* c, const btCollisionObject* o, btScalar fraction, const btVector3& normal) = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kCompoundBody) return true;  // judged child by child
        const btCollisionShape* shape = o->getCollisionShape();
        auto* c = static_cast<Collider*>(shape->getUserPointer());
        if (!c || !(mask & LayerMask::Layer(c->gameObject().layer()))) return false;
        if (!exactBoxes || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 normal;
        if (segmentEntersBox(*o, *static_cast<const btBoxShape*>(shape), from, to, fraction, normal))
            const_cast<MaskedRay*>(this)->take(c, o, fraction, normal);
        return false;  // answered here
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject,
                                               r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c || !(mask & LayerMask::Layer(c->gameObject().layer()))) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return take(c, r.m_collisionObject, r.m_hitFraction, n);
    }
};

struct ClosestRay : MaskedRay {
    Collider* collider = nullptr;
    btVector3 normal;
    using MaskedRay::MaskedRay;

    btScalar take(Collider* c, const btCollisionObject* o, btScalar fraction, const btVector3& n) override {
        if (fraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        collider = c;
        normal = n;
        return fraction;
    }
};

struct AllRays : MaskedRay {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    using MaskedRay::MaskedRay;

    btScalar take(Collider* c, const btCollisionObject* o, btScalar fraction, const btVector3& n) override {
        // One hit per collider (a mesh reports every triangle the ray crosses): the nearest.
        for (Hit& h : hits)
            if (h.collider == c) {
                if (fraction < h.fraction) h = {c, fraction, n};
                return m_closestHitFraction;
            }
        hits.push_back({c, fraction, n});
        m_collisionObject = o;
        return m_closestHitFraction;  // keep going to the end of the ray
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    int mask;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
    Overlaps(int m, const btCollisionObject* p) : mask(m), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == probe) return false;
        if (o->getUserIndex() == kCompoundBody) return true;
        auto* c = static_cast<const Collider*>(o->getCollisionShape()->getUserPointer());
        return c && (mask & LayerMask::Layer(c->gameObject().layer()));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!c || cp.getDistance() > 0 || !(mask & LayerMask::Layer(c->gameObject().layer()))) return 0;
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

RaycastHit makeHit(Collider* c, const btVector3& from, const btVector3& to, float fraction, btVector3 normal,
                   float length) {
    RaycastHit h;
    h.colliderRef = Ref<Collider>(c);
    h.point = toHh(from.lerp(to, fraction));
    h.distance = fraction * length;
    if (normal.dot(to - from) > 0) normal = -normal;  // the far side of a mesh triangle
    float n = normal.length();
    h.normal = n > 1e-12f ? toHh(normal / n) : Vector3::up();
    return h;
}

}  // namespace

// ---- world ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), gravity_(Physics::gravity()) {
    gCompoundChildShapePairCallback = &shapePairAllowed;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<StepWorld>(static_cast<Dispatcher&>(*dispatcher_), broadphase_.get(), solver_.get(),
                                         config_.get());
    world_->setGravity(toBt(gravity_));
    // Static colliders keep their bounds until we move them ourselves.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene has destroyed its objects before its systems; anything left only loses its world.
    for (Collider* c : colliders_) {
        if (c->objectInBullet_) world_->removeCollisionObject(c->object_.get());
        c->objectInBullet_ = false;
        c->world_ = nullptr;
        c->compoundOf_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        removeBodyFromBullet(*b);
        b->world_ = nullptr;
    }
}

void PhysicsWorld::markMoved(btCollisionObject& o) const { o.setUserIndex3(int(step_ + 1)); }

void PhysicsWorld::setKeepRestingPairs(bool on) { static_cast<Dispatcher&>(*dispatcher_).keepRestingPairs = on; }
int PhysicsWorld::pairsMetLastStep() const { return static_cast<const Dispatcher&>(*dispatcher_).pairsMet; }
int PhysicsWorld::pairsKeptLastStep() const { return static_cast<const Dispatcher&>(*dispatcher_).pairsKept; }

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!g.isFinite()) {
        Log::Error("gravity " + str(g) + " is not finite; kept " + str(gravity_));
        return;
    }
    gravity_ = g;
    world_->setGravity(toBt(g));
    for (Rigidbody* b : bodies_) BodyChanged(*b);
}

// ---- who is who -------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    const btCollisionShape* s = o->getCollisionShape();
    if (o->getUserIndex() == kCompoundBody) {
        auto* cs = static_cast<const btCompoundShape*>(s);
        if (childIndex < 0 || childIndex >= cs->getNumChildShapes()) return nullptr;
        s = cs->getChildShape(childIndex);
    }
    return static_cast<Collider*>(s->getUserPointer());
}

bool PhysicsWorld::BodyMayBlock(const btCollisionObject* compound, const Collider& controller) {
    const auto* b = static_cast<const Rigidbody*>(compound->getUserPointer());
    if (!b || (b->parts_.size() == 1 && b->parts_[0] == nullptr)) return false;
    return !b->transform().IsChildOf(controller.transform());
}

Collider* PhysicsWorld::ColliderOfProxy(const btBroadphaseProxy* p) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o->getUserIndex() == kCompoundBody ? nullptr : static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
}

uint64_t PhysicsWorld::filterRevision() const {
    // Each counts up only, so the sum moves whenever one does.
    return GameObject::layerRevision() + GameObject::hierarchyRevision() + Physics::matrixRevision() +
           ignoreRevision_ + scene_.triggerHooksRevision();
}

namespace {
bool objectHearsTriggers(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->steps() & kTriggerSteps) return true;
    return false;
}
}  // namespace

bool PhysicsWorld::HearsTriggers(Collider& c) {
    const uint64_t revision = scene_.triggerHooksRevision();
    if (c.hearsRevision_ != revision) {
        c.hearsRevision_ = revision;
        c.hears_ = objectHearsTriggers(c.gameObject()) || (c.attached_ && objectHearsTriggers(c.attached_->gameObject()));
    }
    return c.hears_;
}

bool PhysicsWorld::ObjectHearsTriggers(const btCollisionObject* o) {
    if (o->getUserIndex() != kCompoundBody) {
        auto* c = static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
        return !c || HearsTriggers(*c);
    }
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (!b) return true;
    if (objectHearsTriggers(b->gameObject())) return true;
    for (Collider* c : b->parts_)
        if (c && HearsTriggers(*c)) return true;
    return false;
}

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    const GameObject& oa = a.gameObject();
    const GameObject& ob = b.gameObject();
    if (&oa == &ob) return false;
    if (a.attached_ && a.attached_ == b.attached_) return false;
    if (!a.attached_ && !a.controller_ && !b.attached_ && !b.controller_) return false;
    if (!Physics::LayersCollide(oa.layer(), ob.layer())) return false;
    // What rides on a controller's object moves with it and never gets in its way.
    if (a.controller_ && ob.transform().IsChildOf(oa.transform())) return false;
    if (b.controller_ && oa.transform().IsChildOf(ob.transform())) return false;
    return ignores_.empty() || !IsIgnored(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    ++ignoreRevision_;
    const uint64_t ka = idOf(a), kb = idOf(b);
    auto link = [&](uint64_t x, uint64_t y) {
        auto& v = ignores_[x];
        auto it = std::find(v.begin(), v.end(), y);
        if (ignore && it == v.end()) v.push_back(y);
        if (!ignore && it != v.end()) v.erase(it);
        if (v.empty()) ignores_.erase(x);
    };
    link(ka, kb);
    link(kb, ka);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    auto it = ignores_.find(idOf(a));
    if (it == ignores_.end()) return false;
    return std::find(it->second.begin(), it->second.end(), idOf(b)) != it->second.end();
}

PhysicsWorld::PairKey PhysicsWorld::keyOf(const Collider& a, const Collider& b) {
    uint64_t x = idOf(a), y = idOf(b);
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// ---- membership -------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    scene_.WatchTransform(c, kWatchedCollider, true);
    c.worldIndex_ = int(colliders_.size());
    colliders_.push_back(&c);
    c.needsAttach_ = true;
    c.syncedVersion_ = ~uint64_t(0);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    if (c.world_ != this) return;
    if (c.compoundOf_) detachFromCompound(c);
    if (c.objectInBullet_) world_->removeCollisionObject(c.object_.get());
    c.objectInBullet_ = false;
    Collider* last = colliders_.back();
    colliders_[size_t(c.worldIndex_)] = last;
    last->worldIndex_ = c.worldIndex_;
    colliders_.pop_back();
    c.worldIndex_ = -1;
    c.world_ = nullptr;
    c.attached_ = nullptr;
    c.needsAttach_ = true;
    scene_.WatchTransform(c, kWatchedCollider, false);

    // Every trigger it was in (or that it was) ends now.
    const uint64_t me = idOf(c);
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a == me || it->first.b == me) {
            ended.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (!notify) {
        ignores_.erase(me);
        return;
    }
    for (Pair& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        deliver(TriggerPhase::Exit, *a, *b);
        deliver(TriggerPhase::Exit, *b, *a);
    }
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    c.needsAttach_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    scene_.WatchTransform(b, kWatchedBody, true);
    b.worldIndex_ = int(bodies_.size());
    bodies_.push_back(&b);
    if (!b.compound_) {
        b.compound_ = std::make_unique<btCompoundShape>();
        b.placeholder_ = std::make_unique<btSphereShape>(0.01f);
        b.placeholder_->setUserIndex(kPlaceholderShape);
    }
    b.compound_->addChildShape(btTransform::getIdentity(), b.placeholder_.get());
    b.parts_.assign(1, nullptr);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserIndex(kCompoundBody);
    b.body_->setUserPointer(&b);
    b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body_->setLinearVelocity(toBt(b.velocity_));
    b.body_->setAngularVelocity(toBt(b.angularVelocity_));
    b.syncedVersion_ = ~uint64_t(0);
    b.inBullet_ = false;
    syncBody(b);
    ReattachUnder(b.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.world_ != this) return;
    b.velocity_ = b.velocity();
    b.angularVelocity_ = b.angularVelocity();
    removeBodyFromBullet(b);
    // Its colliders fall back to standing alone; they find their place at the next sync.
    for (Collider* c : b.parts_)
        if (c) {
            c->compoundOf_ = nullptr;
            c->needsAttach_ = true;
        }
    for (Collider* c : colliders_)
        if (c->attached_ == &b) {
            c->attached_ = nullptr;
            c->needsAttach_ = true;
        }
    b.parts_.clear();
    b.body_.reset();
    b.compound_.reset();
    Rigidbody* last = bodies_.back();
    bodies_[size_t(b.worldIndex_)] = last;
    last->worldIndex_ = b.worldIndex_;
    bodies_.pop_back();
    b.worldIndex_ = -1;
    b.world_ = nullptr;
    scene_.WatchTransform(b, kWatchedBody, false);
    structureDirty_ = true;
}

void PhysicsWorld::ReattachUnder(GameObject& root) {
    for (Collider* c : colliders_)
        if (c->transform().IsChildOf(root.transform())) c->needsAttach_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::addBodyToBullet(Rigidbody& b) {
    if (b.inBullet_ || !b.body_) return;
    const BroadphaseGroup g = broadphaseGroupOf(true, false, !b.isKinematic_);
    markMoved(*b.body_);
    world_->addRigidBody(b.body_.get(), g.group, g.mask);
    b.inBullet_ = true;
    BodyChanged(b);
}

void PhysicsWorld::removeBodyFromBullet(Rigidbody& b) {
    if (!b.inBullet_ || !b.body_) return;
    world_->removeRigidBody(b.body_.get());
    b.inBullet_ = false;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    btRigidBody* body = b.body_.get();
    if (!body) return;
    if (b.isKinematic_ != body->isKinematicObject() && b.inBullet_) {
        // Bullet files bodies by kind when they are added: take it out and put it back.
        removeBodyFromBullet(b);
        body->setCollisionFlags(b.isKinematic_ ? (body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT)
                                               : (body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT));
        addBodyToBullet(b);  // calls back here with the kind settled
        return;
    }
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isKinematic_) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A mass set by name may be anything; the simulation only takes a sane one.
        const float mass = std::isfinite(b.mass_) && b.mass_ > 0 ? b.mass_ : 1.0f;
        btVector3 inertia(0, 0, 0);
        b.compound_->calculateLocalInertia(mass, inertia);
        body->setCollisionFlags(flags);
        body->setMassProps(mass, inertia);
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    body->setGravity(b.useGravity_ && !b.isKinematic_ ? toBt(gravity_) : btVector3(0, 0, 0));
    body->setAngularFactor(b.freezeRotation_ ? 0.0f : 1.0f);
    // Swept only when a step moves it farther than its swept sphere is wide.
    body->setCcdMotionThreshold(b.continuous_ ? Rigidbody::kSweptRadius : 0.0f);
    body->setCcdSweptSphereRadius(b.continuous_ ? Rigidbody::kSweptRadius : 0.0f);
    b.applyDamping();
}

// ---- sync -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    if (structureDirty_) {
        structureDirty_ = false;
        scene_.TakeMovedTransforms(moved_);
        // Bodies first: the shapes of their colliders are placed relative to them.
        for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
        for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
        return;
    }
    if (!scene_.hasMovedTransforms()) return;
    scene_.TakeMovedTransforms(moved_);
    ++syncSerial_;
    movedBodies_.clear();
    movedColliders_.clear();
    for (Transform* t : moved_) gatherMoved(t->gameObject());
    for (Rigidbody* b : movedBodies_) syncBody(*b);
    for (Collider* c : movedColliders_) SyncCollider(*c);
}

// What a moved transform carries along: the watched objects at it and below it.
void PhysicsWorld::gatherMoved(GameObject& o) {
    for (const GameObject::TransformWatch& w : o.transformWatchers()) {
        if (w.kind == kWatchedCollider) {
            auto* c = static_cast<Collider*>(w.watcher);
            if (c->world_ == this && c->seenSerial_ != syncSerial_) {
                c->seenSerial_ = syncSerial_;
                movedColliders_.push_back(c);
            }
        } else if (w.kind == kWatchedBody) {
            auto* b = static_cast<Rigidbody*>(w.watcher);
            if (b->world_ == this && b->seenSerial_ != syncSerial_) {
                b->seenSerial_ = syncSerial_;
                movedBodies_.push_back(b);
            }
        }
    }
    for (GameObject* child : o.children())
        if (child->watchedInSubtree()) gatherMoved(*child);
}

void PhysicsWorld::syncBody(Rigidbody& b) {
    const uint64_t v = b.transform().version();
    if (v == b.syncedVersion_ && b.inBullet_) return;
    btTransform t;
    if (!bodyPose(b, t)) {
        if (!b.badPoseReported_)
            Log::Error("rigid body of " + describe(b.gameObject()) +
                       " has a non-finite position or rotation; it stays where it was");
        b.badPoseReported_ = true;
        b.syncedVersion_ = v;
        return;
    }
    b.badPoseReported_ = false;
    b.syncedVersion_ = v;
    btRigidBody* body = b.body_.get();
    // Set again where it stands (a walk of zero, a door held open): it has not moved.
    if (b.inBullet_ && body->getWorldTransform() == t) return;
    body->setWorldTransform(t);
    markMoved(*body);
    if (!b.isKinematic_ || !b.inBullet_) body->setInterpolationWorldTransform(t);
    if (!b.inBullet_) {
        addBodyToBullet(b);
    } else {
        if (!b.isKinematic_) body->activate(true);
        world_->updateSingleAabb(body);
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (c.world_ != this) return;
    const Transform& t = c.transform();
    const uint64_t v = t.version();
    const bool moved = v != c.syncedVersion_;
    if (!moved && !c.needsAttach_ && !c.shapeDirty_) return;
    GameObject* parent = c.gameObject().parent();
    if (parent != c.syncedParent_) c.needsAttach_ = true;
    if (moved && t.lossyScale() != c.shapeScale_) c.shapeDirty_ = true;
    c.syncedVersion_ = v;
    c.syncedParent_ = parent;
    if (c.needsAttach_ || c.shapeDirty_)
        attach(c);
    else
        placePose(c);
}

Rigidbody* PhysicsWorld::resolveBody(const Collider& c) const {
    if (c.controller_) return nullptr;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::attach(Collider& c) {
    c.needsAttach_ = false;
    c.hearsRevision_ = ~uint64_t(0);  // its body may be another now
    if (c.compoundOf_) detachFromCompound(c);
    if (c.objectInBullet_) world_->removeCollisionObject(c.object_.get());
    c.objectInBullet_ = false;
    Rigidbody* rb = resolveBody(c);
    c.attached_ = rb;
    if ((c.shapeDirty_ || !c.shape_) && !buildShape(c)) return;
    if (rb && !c.isTrigger_ && c.canBeDynamic())
        addToCompound(*rb, c);
    else
        placeStandalone(c);
}

bool PhysicsWorld::buildShape(Collider& c) {
    c.shapeDirty_ = false;
    c.shapeScale_ = c.transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape = c.CreateShape(c.shapeScale_);
    if (c.object_) c.object_->setCollisionShape(nullptr);
    c.shape_ = std::move(shape);
    if (!c.shape_) return false;
    c.shape_->setUserPointer(&c);
    return true;
}

void PhysicsWorld::placeStandalone(Collider& c) {
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c.object_.get();
    o->setCollisionShape(c.shape_.get());
    o->setUserIndex(0);
    o->setUserPointer(&c);
    const bool mover = c.attached_ || c.controller_;
    int flags = mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Resting statics are never tested against each other; movers always are.
    o->forceActivationState(mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    btTransform t;
    if (!colliderPose(c, t, c.controller_)) {
        if (!c.badPoseReported_)
            Log::Error("collider of " + describe(c.gameObject()) +
                       " has a non-finite position or rotation; it stays out of the world until it has a finite one");
        c.badPoseReported_ = true;
        return;
    }
    c.badPoseReported_ = false;
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    markMoved(*o);
    const BroadphaseGroup g = broadphaseGroupOf(mover, c.isTrigger_, false);
    world_->addCollisionObject(o, g.group, g.mask);
    c.objectInBullet_ = true;
}

void PhysicsWorld::placePose(Collider& c) {
    if (c.compoundOf_) {
        Rigidbody& b = *c.compoundOf_;
        btTransform body, col;
        if (!bodyPose(b, body) || !colliderPose(c, col, false)) return;  // the body reports it
        const btTransform local = body.inverse() * col;
        for (int i = 0; i < int(b.parts_.size()); ++i)
            if (b.parts_[size_t(i)] == &c) {
                if (!closeTransforms(b.compound_->getChildTransform(i), local)) {
                    b.compound_->updateChildTransform(i, local, true);
                    shapeMoved(b);
                }
                break;
            }
        return;
    }
    if (!c.objectInBullet_) {
        if (c.shape_) placeStandalone(c);  // it had no finite pose before
        return;
    }
    btTransform t;
    if (!colliderPose(c, t, c.controller_)) {
        if (!c.badPoseReported_)
            Log::Error("collider of " + describe(c.gameObject()) +
                       " was moved to a non-finite position or rotation; it stays where it was");
        c.badPoseReported_ = true;
        return;
    }
    c.badPoseReported_ = false;
    if (c.object_->getWorldTransform() == t) return;
    c.object_->setWorldTransform(t);
    markMoved(*c.object_);
    world_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::addToCompound(Rigidbody& b, Collider& c) {
    btTransform body, col;
    if (!bodyPose(b, body) || !colliderPose(c, col, false)) {
        c.needsAttach_ = true;  // try again once the pose is finite
        return;
    }
    if (b.parts_.size() == 1 && b.parts_[0] == nullptr) {
        b.compound_->removeChildShapeByIndex(0);
        b.parts_.clear();
    }
    b.compound_->addChildShape(body.inverse() * col, c.shape_.get());
    b.parts_.push_back(&c);
    c.compoundOf_ = &b;
    refreshCompound(b);
}

void PhysicsWorld::detachFromCompound(Collider& c) {
    Rigidbody& b = *c.compoundOf_;
    c.compoundOf_ = nullptr;
    for (size_t i = 0; i < b.parts_.size(); ++i)
        if (b.parts_[i] == &c) {
            // Bullet moves its last child into the hole; so do we.
            b.compound_->removeChildShapeByIndex(int(i));
            b.parts_[i] = b.parts_.back();
            b.parts_.pop_back();
            break;
        }
    if (b.parts_.empty()) {
        b.compound_->addChildShape(btTransform::getIdentity(), b.placeholder_.get());
        b.parts_.push_back(nullptr);
    }
    refreshCompound(b);
}

void PhysicsWorld::refreshCompound(Rigidbody& b) {
    b.compound_->recalculateLocalAabb();
    BodyChanged(b);
    shapeMoved(b);
}

void PhysicsWorld::shapeMoved(Rigidbody& b) {
    // The body stands where it stood, but its pairs must meet again.
    markMoved(*b.body_);
    if (b.inBullet_) world_->updateSingleAabb(b.body_.get());
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
    SyncTransforms();
    // Switches set by name (scripts, the inspector) bypass the setters: catch up with them here.
    for (Rigidbody* b : bodies_)
        if (b->body_ && (b->isKinematic_ != b->body_->isKinematicObject() ||
                         (!b->isKinematic_ && b->mass_ > 0 && std::fabs(b->body_->getInvMass() * b->mass_ - 1) > 1e-4f)))
            BodyChanged(*b);
    if (dt != dampingStep_) {
        dampingStep_ = dt;
        for (Rigidbody* b : bodies_) b->applyDamping();
    }
    auto& dispatcher = static_cast<Dispatcher&>(*dispatcher_);
    const uint64_t filter = filterRevision();
    dispatcher.step = step_ + 1;
    dispatcher.filterChanged = filter != lastStepFilter_;
    dispatcher.pairsMet = dispatcher.pairsKept = 0;
    const auto swept = continuousOrigins();
    if (dt > 0) {
        world_->stepSimulation(dt, 0, dt);
        lastStepFilter_ = filter;
    }
    if (!swept.empty()) sweepContinuous(swept);
    ++step_;
    writeBackBodies();
    std::vector<TriggerEvent> events;
    findTriggerPairs(events);
    dispatchTriggers(events);
    flushHits();
}

void PhysicsWorld::OnLateFrame(float) { flushHits(); }

// Bullet sweeps only bodies of a convex shape, and every body here is a compound: a continuous
// body is swept by hand, as a small sphere from where the step found it to where it left it.
std::vector<std::pair<Rigidbody*, btVector3>> PhysicsWorld::continuousOrigins() const {
    std::vector<std::pair<Rigidbody*, btVector3>> out;
    for (Rigidbody* b : bodies_)
        if (b->continuous_ && !b->isKinematic_ && b->inBullet_) out.push_back({b, b->body_->getWorldTransform().getOrigin()});
    return out;
}

void PhysicsWorld::sweepContinuous(const std::vector<std::pair<Rigidbody*, btVector3>>& before) {
    struct Solid : btCollisionWorld::ClosestConvexResultCallback {
        Solid(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        const Rigidbody* self = nullptr;
        int layer = 0;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            const btCollisionObject* o = r.m_hitCollisionObject;
            if (o == self->body_.get() || !o->hasContactResponse()) return 1;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const Collider* c = PhysicsWorld::ColliderOf(o, o->getUserIndex() == kCompoundBody ? child : 0);
            if (c && (c->attached_ == self || !Physics::LayersCollide(layer, c->gameObject().layer()))) return 1;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    const btSphereShape sphere(Rigidbody::kSweptRadius);
    for (const auto& [b, from] : before) {
        btRigidBody* body = b->body_.get();
        if (!body || !b->inBullet_) continue;
        btTransform t = body->getWorldTransform();
        const btVector3 to = t.getOrigin();
        if ((to - from).length2() < Rigidbody::kSweptRadius * Rigidbody::kSweptRadius) continue;
        Solid hit(from, to);
        hit.self = b;
        hit.layer = b->gameObject().layer();
        world_->convexSweepTest(&sphere, btTransform(t.getRotation(), from), btTransform(t.getRotation(), to), hit);
        if (!hit.hasHit()) continue;
        // It stops at the face it met; what was left of its way into the face is lost.
        t.setOrigin(from + (to - from) * hit.m_closestHitFraction);
        body->setWorldTransform(t);
        body->setInterpolationWorldTransform(t);
        btVector3 v = body->getLinearVelocity();
        const btScalar into = v.dot(hit.m_hitNormalWorld);
        if (into < 0) body->setLinearVelocity(v - hit.m_hitNormalWorld * into);
        world_->updateSingleAabb(body);
    }
}

void PhysicsWorld::writeBackBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        if (!b.inBullet_ || b.isKinematic_ || !b.body_->isActive()) continue;
        const btTransform& t = b.body_->getWorldTransform();
        if (!finiteTransform(t) || !finite(toHh(b.body_->getLinearVelocity()))) {
            Log::Error("rigid body of " + describe(b.gameObject()) +
                       " blew up in the simulation; put back where its object is, at rest");
            btTransform back;
            if (bodyPose(b, back)) {
                b.body_->setWorldTransform(back);
                markMoved(*b.body_);
                b.body_->setInterpolationWorldTransform(back);
            }
            b.body_->setLinearVelocity(btVector3(0, 0, 0));
            b.body_->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        b.transform().setPositionAndRotation(toHh(t.getOrigin()), toHh(t.getRotation()));
        b.syncedVersion_ = b.transform().version();
        markMoved(*b.body_);  // it moved in this step, after its pairs were met
    }
}

void PhysicsWorld::findTriggerPairs(std::vector<TriggerEvent>& events) {
    const uint64_t filter = filterRevision();
    // A pair judged under the same filters before is still allowed: PairAllowed only reads them.
    auto touch = [&](Collider& x, Collider& y) {
        const PairKey key = keyOf(x, y);
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            if (!PairAllowed(x, y)) return;
            it = pairs_.emplace(key, Pair{Ref<Collider>(&x), Ref<Collider>(&y), step_, filter}).first;
            events.push_back({TriggerPhase::Enter, key, it->second.a, it->second.b});
            return;
        }
        Pair& p = it->second;
        if (p.lastStep == step_) return;
        if (p.judgedWith != filter) {
            if (!PairAllowed(x, y)) return;  // it ends below, with the pairs not met this step
            p.judgedWith = filter;
        }
        p.lastStep = step_;
        if (staysHeard(p)) events.push_back({TriggerPhase::Stay, key, p.a, p.b});
    };
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;  // no trigger in it
        if (!boundsTouch(o0, o1)) continue;
        // The points of a manifold nearly always belong to one pair of colliders: judge it once.
        const Collider *lastA = nullptr, *lastB = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0) continue;
            Collider* a = ColliderOf(o0, p.m_index0);
            Collider* b = ColliderOf(o1, p.m_index1);
            if (a == lastA && b == lastB) continue;
            lastA = a;
            lastB = b;
            if (!a || !b || (!a->isTrigger_ && !b->isTrigger_)) continue;
            touch(*a, *b);
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.lastStep != step_) {
            events.push_back({TriggerPhase::Exit, it->first, it->second.a, it->second.b});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Every step of a lasting pair brings a stay; most pairs have nothing on either side that hears it.
bool PhysicsWorld::staysHeard(Pair& p) {
    const uint64_t revision = scene_.triggerHooksRevision();
    if (p.stayRevision != revision) {
        p.stayRevision = revision;
        const auto hears = [](const Collider* c) {
            if (!c) return false;
            for (const GameObject* o : {&c->gameObject(), c->attached_ ? &c->attached_->gameObject() : nullptr})
                if (o)
                    for (const auto& comp : o->components())
                        if (comp->steps() & kTriggerStayStep) return true;
            return false;
        };
        p.stay = hears(p.a.get()) || hears(p.b.get());
    }
    return p.stay;
}

void PhysicsWorld::dispatchTriggers(std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).get();
            Collider* other = (side == 0 ? e.b : e.a).get();
            if (!self || !other) break;
            // A handler may have ended the pair already (and reported its exit).
            if (e.phase != TriggerPhase::Exit && !pairs_.count(e.key)) break;
            deliver(e.phase, *self, *other);
        }
    }
}

void PhysicsWorld::deliver(TriggerPhase phase, Collider& self, Collider& other) {
    GameObject* targets[2] = {&self.gameObject(), self.attached_ ? &self.attached_->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    const auto hearsStay = [](const Component& c) { return (c.steps() & kTriggerStayStep) != 0; };
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy() || target->destroyPending()) continue;
        // Every step of a pair that lasts brings a stay: most objects have nothing that hears it.
        if (phase == TriggerPhase::Stay &&
            std::none_of(target->components().begin(), target->components().end(),
                         [&](const auto& c) { return hearsStay(*c); }))
            continue;
        // Disabled components hear it too: a trigger often switches its own behaviour on.
        for (Component* comp : target->GetComponents<Component>()) {
            if (phase == TriggerPhase::Stay && !hearsStay(*comp)) continue;
            switch (phase) {
                case TriggerPhase::Enter: comp->OnTriggerEnter(other); break;
                case TriggerPhase::Stay: comp->OnTriggerStay(other); break;
                case TriggerPhase::Exit: comp->OnTriggerExit(other); break;
            }
        }
    }
}

void PhysicsWorld::QueueHit(const ControllerColliderHit& hit) {
    // Moves made in Update while time stands still must not pile up without end.
    if (hits_.size() < 4096) hits_.push_back(hit);
}

void PhysicsWorld::flushHits() {
    if (hits_.empty()) return;
    std::vector<ControllerColliderHit> hits;
    hits.swap(hits_);
    for (const ControllerColliderHit& h : hits) {
        CharacterController* cc = h.controller();
        if (!cc || !h.collider()) continue;
        GameObject& o = cc->gameObject();
        if (!o.activeInHierarchy() || o.destroyPending()) continue;
        for (Component* comp : o.GetComponents<Component>()) comp->OnControllerColliderHit(h);
    }
}

// ---- queries ----------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance)) {
        reportBadQuery("a ray", origin, direction);
        return false;
    }
    const float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0)) return false;
    const float dist = std::min(maxDistance, Physics::kMaxRayLength);
    SyncTransforms();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction * (dist / len));
    ClosestRay cb(layerMask, from, to, exactBoxRays_);
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit = makeHit(cb.collider, from, to, cb.m_closestHitFraction, cb.normal, dist);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask) {
    if (!centre.isFinite() || !std::isfinite(radius)) {
        reportBadQuery("a sphere", centre, {radius, radius, radius});
        return {};
    }
    if (!(radius > 0)) return {};
    SyncTransforms();
    btSphereShape shape(std::min(radius, Physics::kMaxRayLength));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    Overlaps cb(layerMask, &probe);
    world_->contactTest(&probe, cb);
    return cb.found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> out;
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance)) {
        reportBadQuery("a ray", origin, direction);
        return out;
    }
    const float len = direction.magnitude();
    if (len < 1e-12f || !(maxDistance > 0)) return out;
    const float dist = std::min(maxDistance, Physics::kMaxRayLength);
    SyncTransforms();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction * (dist / len));
    AllRays cb(layerMask, from, to, exactBoxRays_);
    world_->rayTest(from, to, cb);
    out.reserve(cb.hits.size());
    for (const auto& h : cb.hits) out.push_back(makeHit(h.collider, from, to, h.fraction, h.normal, dist));
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace hh
