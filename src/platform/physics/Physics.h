// Physics for the game: colliders, rigid bodies, triggers, a capsule character
// controller and the queries almost every rule of the game is decided by.
//
// Built on Bullet. Each scene has its own PhysicsWorld (a SceneSystem); the
// static `Physics` functions below work on the active scene, and every one
// has a variant that names the scene.
//
// Layers: every object sits on a layer, 0 to 31. Two colliders meet only
// when the layer collision matrix lets their layers meet; a query sees a
// collider only when the layer mask has its layer's bit. Queries hit trigger
// colliders unless the mask leaves the trigger's layer out.
//
// Transforms moved since the last query or step are synced before every
// query, so a query always sees where objects are now.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
class Transform;

/// One hit of a query. Holds handles, so a hit kept past its frame reads as null.
struct RaycastHit {
    Ref<Collider> colliderRef;
    /// World point of the hit. [Units: m]
    Vector3 point;
    /// Unit surface normal at the hit, facing the ray.
    Vector3 normal;
    /// From the ray's origin to the hit. [Units: m]
    float distance = 0;

    Collider* collider() const { return colliderRef.get(); }
    /// The hit collider's object, or null.
    GameObject* gameObject() const;
    Transform* transform() const;
    /// The rigid body the collider belongs to, or null.
    Rigidbody* rigidbody() const;
};

/// Bit masks of layers, for queries.
struct LayerMask {
    static constexpr int kEverything = ~0;
    static constexpr int kNothing = 0;
    static constexpr int Layer(int l) { return (l >= 0 && l < 32) ? int(1u << unsigned(l)) : 0; }
};

class Physics {
public:
    /// Layer 2 is the layer default queries leave out.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    /// Rays longer than this are cut to it. [Units: m]
    static constexpr float kMaxRayLength = 100000.0f;

    // ---- queries on the active scene (none when there is no active scene) ----

    /// Nearest hit along the ray within `maxDistance`. `direction` need not be unit length;
    /// a zero or non-finite direction or origin hits nothing. [Units: m]
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayLength, int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxRayLength,
                        int layerMask = kDefaultRaycastLayers);
    /// Nearest hit on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers);
    /// Every hit along the ray, nearest first; one per collider.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxRayLength,
                                              int layerMask = kDefaultRaycastLayers);

    /// Every collider touching the sphere (triggers too, unless masked out). The pointers hold
    /// until the end of the frame. [Units: m]
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                int layerMask = LayerMask::kEverything);

    // ---- the same on a named scene ----
    static bool Raycast(Scene& scene, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayLength, int layerMask = kDefaultRaycastLayers);
    static bool Linecast(Scene& scene, const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(Scene& scene, const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxRayLength,
                                              int layerMask = kDefaultRaycastLayers);

    static std::vector<Collider*> OverlapSphere(Scene& scene, const Vector3& centre, float radius,
                                                int layerMask = LayerMask::kEverything);

    // ---- the layer collision matrix, shared by every scene ----

    /// Stops (or restarts) contacts and trigger events between two layers, 0 to 31.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// True when colliders on these layers meet.
    static bool LayersCollide(int layer1, int layer2);
    /// Every layer meets every layer again.
    static void ResetLayerCollisionMatrix();
    /// Counts the changes of the matrix.
    static uint64_t matrixRevision();

    /// Stops (or restarts) contacts and trigger events between two colliders of one scene.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    /// Gravity of the active scene (and of scenes created later). [Units: m/s^2]
    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    /// Moves every collider to where its transform is now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace hh
