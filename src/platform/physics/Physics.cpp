/*
 * Offers physics queries and settings as static calls in front of each scene's PhysicsWorld. Calls
 * without a scene use the active scene's world, and their queries return false or an empty list
 * when there is none. The layer matrix, its revision count and the default gravity are shared by
 * the whole process, not held per scene.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

namespace {

// Goes up whenever the matrix is written, even if no bit changes, so a caller that caches layer
// decisions can compare numbers to see whether they may be stale.
uint64_t g_matrixRevision = 0;

// Bit b of row a says whether layers a and b collide; it starts with all bits set, so every pair
// does. A static inside the function is built on first use, so it does not depend on the
// initialisation order of other globals.
std::array<uint32_t, 32>& matrix() {
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a;
        a.fill(~0u);
        return a;
    }();
    return m;
}

Vector3& defaultGravity() {
    static Vector3 g{0, -9.81f, 0};
    return g;
}

bool validLayer(int l) { return l >= 0 && l < 32; }

PhysicsWorld* activeWorld() {
    Scene* s = ActiveScene();
    return s ? &s->system<PhysicsWorld>() : nullptr;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
    PhysicsWorld* w = activeWorld();
    // Goes through the overload with a scene, so both share its rule for lines of no length.
    return w && Linecast(w->scene(), start, end, hit, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    PhysicsWorld* w = activeWorld();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

bool Physics::Raycast(Scene& scene, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
    return scene.system<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(Scene& scene, const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
    const Vector3 d = end - start;
    const float len = d.magnitude();
    // A line of no length touches nothing, as a ray of no length does.
    if (!(len > 0) && start.isFinite() && end.isFinite()) return false;
    // The length of the line is the ray's reach, so nothing beyond end is hit: from x = 1 to x = 4
    // it looks 3 m far. Points that are not finite are passed on to Raycast as well.
    return scene.system<PhysicsWorld>().Raycast(start, d, hit, len, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    return scene.system<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask) {
    PhysicsWorld* w = activeWorld();
    return w ? w->OverlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, const Vector3& centre, float radius, int layerMask) {
    return scene.system<PhysicsWorld>().OverlapSphere(centre, radius, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::Error("layer collision " + std::to_string(a) + " / " + std::to_string(b) +
                   " names a layer outside 0 to 31; matrix unchanged");
        return;
    }
    auto& m = matrix();
    ++g_matrixRevision;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row
        // 3 and bit 3 of row 5, so LayersCollide gives the same answer in either order.
        m[size_t(a)] &= ~(1u << unsigned(b));
        m[size_t(b)] &= ~(1u << unsigned(a));
    } else {
        m[size_t(a)] |= 1u << unsigned(b);
        m[size_t(b)] |= 1u << unsigned(a);
    }
}

// For a layer outside 0 to 31 both this and LayersCollide return false, so one is the opposite of
// the other only for valid layers.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return validLayer(a) && validLayer(b) && !LayersCollide(a, b); }

bool Physics::LayersCollide(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (matrix()[size_t(a)] >> unsigned(b)) & 1u;
}

void Physics::ResetLayerCollisionMatrix() {
    matrix().fill(~0u);
    ++g_matrixRevision;
}

uint64_t Physics::matrixRevision() { return g_matrixRevision; }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The handles are tested first because scene() is meant for attached components. Both
    // colliders must share a scene, since the pair is recorded in a single world.
    if (!a.handle() || !b.handle() || &a.scene() != &b.scene()) {
        Log::Error("ignore-collision needs two colliders of one scene; nothing changed");
        return;
    }
    a.scene().system<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

Vector3 Physics::gravity() {
    Scene* s = ActiveScene();
    // Uses findSystem, which may return null, so reading gravity works before the scene has a
    // physics world and then gives the default.
    PhysicsWorld* w = s ? s->findSystem<PhysicsWorld>() : nullptr;
    return w ? w->gravity() : defaultGravity();
}

void Physics::setGravity(const Vector3& g) {
    if (!g.isFinite()) {
        Log::Error("gravity " + std::to_string(g.x) + ", " + std::to_string(g.y) + ", " + std::to_string(g.z) +
                   " is not finite; kept as it was");
        return;
    }
    // Stored even without an active scene, so gravity() returns it until a world can answer. Only
    // the active scene's world is changed; those of other scenes keep their own value.
    defaultGravity() = g;
    if (PhysicsWorld* w = activeWorld()) w->setGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = activeWorld()) w->SyncTransforms();
}

}  // namespace hh
