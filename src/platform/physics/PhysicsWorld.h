// The physics of one scene: it owns the Bullet world, keeps it in step with
// the scene's transforms and reports triggers and controller hits.
//
// Each fixed step, after the components' FixedUpdate: moved transforms are
// synced, the world steps once by the fixed step, simulated bodies write
// their poses back to their transforms, then trigger enter/stay/exit go out,
// then the controller hits of the moves made since the last step. Hits of
// moves made in Update go out after LateUpdate.
//
// Trigger events reach every component (enabled or not) of both colliders'
// objects, and of the object of each side's rigid body. A pair meets only
// when one side moves on its own: a rigid body (kinematic too) or a
// character controller. Stay comes once per pair and step after the step of
// the enter. A collider that leaves the world (disabled, deactivated,
// destroyed) reports the exit of each of its pairs at once.
//
// What costs nothing: a pair whose two sides have not moved since the last
// step (and whose layers, parents and ignore pairs are as they were) keeps
// its contacts instead of meeting again; a trigger pair where nothing on
// either side has a trigger hook is not followed at all; a stay goes only to
// components that hear stays; moving an object that carries no collider or
// body syncs nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

#include <LinearMath/btVector3.h>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDispatcher;
struct btBroadphaseProxy;

namespace hh {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    void OnLateFrame(float dt) override;
    int order() const override { return 0; }

    Scene& scene() const { return scene_; }

    /// Brings every collider and body to where its transform is now: those under the transforms
    /// moved since the last sync (the scene lists them), or all of them after a change of who is in
    /// the world. Cheap when nothing moved.
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask);

    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask);

    /// On (the default), rays meet boxes that stand alone through an exact ray-box test; off,
    /// through Bullet's general ray test. Both find the same hits; the switch is for comparing.
    void setExactBoxRays(bool on) { exactBoxRays_ = on; }
    /// On (the default), a pair whose two sides have not moved keeps its contacts from its last
    /// step instead of meeting again; off, every pair meets every step. For comparing.
    void setKeepRestingPairs(bool on);
    /// Pairs met anew and pairs kept from before in the last step.
    int pairsMetLastStep() const;
    int pairsKeptLastStep() const;

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);

    /// Colliders in the world now, in no particular order.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    size_t bodyCount() const { return bodies_.size(); }
    /// Steps taken so far.
    uint64_t stepCount() const { return step_; }

    /// True when these two colliders may touch or set each other off (layers, ignore pairs, same body).
    bool PairAllowed(const Collider& a, const Collider& b) const;
    /// True when a component on the collider's object or on its body's object has a trigger hook:
    /// a trigger pair that no side hears costs nothing.
    bool HearsTriggers(Collider& c);
    /// The same for a Bullet object: a collider standing alone, or a body with its colliders.
    bool ObjectHearsTriggers(const btCollisionObject* o);
    /// Changes whenever what may meet what can have changed: layers, the layer matrix, ignore
    /// pairs, parents, components with trigger hooks added.
    uint64_t filterRevision() const;

    // ---- for the physics components ----
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool notify);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    /// Re-resolves which body each collider under `root` belongs to.
    void ReattachUnder(GameObject& root);
    void QueueHit(const ControllerColliderHit& hit);
    void ColliderChanged(Collider& c);
    /// Brings one collider to where its transform is now.
    void SyncCollider(Collider& c);
    /// Applies a body's mass, kinematic and gravity switches.
    void BodyChanged(Rigidbody& b);
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    /// False for a rigid body's compound that cannot stop a controller: the controller's own
    /// (on its object or below it) or one that holds no solid collider.
    static bool BodyMayBlock(const btCollisionObject* compound, const Collider& controller);
    static Collider* ColliderOfProxy(const btBroadphaseProxy* p);

private:
    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const { return size_t(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct Pair {
        Ref<Collider> a, b;
        uint64_t lastStep = 0;
        uint64_t judgedWith = 0;  // the filter revision PairAllowed last passed it under
        uint64_t stayRevision = ~uint64_t(0);  // the trigger-hooks revision `stay` was found under
        bool stay = false;                       // something on either side hears its stays
    };
    enum class TriggerPhase { Enter, Stay, Exit };
    struct TriggerEvent {
        TriggerPhase phase;
        PairKey key;
        Ref<Collider> a, b;
    };

    static PairKey keyOf(const Collider& a, const Collider& b);
    void syncBody(Rigidbody& b);
    void placeStandalone(Collider& c);
    void placePose(Collider& c);
    bool buildShape(Collider& c);
    void attach(Collider& c);
    Rigidbody* resolveBody(const Collider& c) const;
    void detachFromCompound(Collider& c);
    void addToCompound(Rigidbody& b, Collider& c);
    void refreshCompound(Rigidbody& b);
    void shapeMoved(Rigidbody& b);
    /// Notes that the object stands elsewhere (or anew) from the coming step on.
    void markMoved(btCollisionObject& o) const;
    void addBodyToBullet(Rigidbody& b);
    void removeBodyFromBullet(Rigidbody& b);
    void writeBackBodies();
    /// Where each continuous body stands before a step.
    std::vector<std::pair<Rigidbody*, btVector3>> continuousOrigins() const;
    /// Stops a continuous body that went through a solid in the step at the solid's face.
    void sweepContinuous(const std::vector<std::pair<Rigidbody*, btVector3>>& before);
    void findTriggerPairs(std::vector<TriggerEvent>& events);
    void dispatchTriggers(std::vector<TriggerEvent>& events);
    void deliver(TriggerPhase phase, Collider& self, Collider& other);
    void flushHits();
    void gatherMoved(GameObject& o);
    bool staysHeard(Pair& p);

    Scene& scene_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    bool structureDirty_ = true;
    uint64_t syncSerial_ = 0;
    std::vector<Transform*> moved_;
    std::vector<Rigidbody*> movedBodies_;
    std::vector<Collider*> movedColliders_;
    uint64_t step_ = 0;

    std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
    std::unordered_map<uint64_t, std::vector<uint64_t>> ignores_;
    uint64_t ignoreRevision_ = 0;
    uint64_t lastStepFilter_ = ~uint64_t(0);
    bool exactBoxRays_ = true;
    std::vector<ControllerColliderHit> hits_;
    float dampingStep_ = 0;
};

}  // namespace hh
