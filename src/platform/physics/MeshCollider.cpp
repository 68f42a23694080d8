/*
 * Validates and stores a triangle mesh, then builds a Bullet triangle shape from it on demand.
 * SetMesh finishes its checks before it replaces the stored mesh, so CreateShape can index the
 * vertices without testing bounds. The area test runs in both, because scaling can flatten a
 * triangle that was sound in local space.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace hh {

using namespace physics_detail;

HH_REFLECT(MeshCollider) { HH_BASE(Collider); }

namespace {

// The triangle store has to outlive the tree built over it, so the shape carries it.
struct MeshStore {
    std::unique_ptr<btTriangleMesh> mesh;
};
// The order of the bases matters: MeshStore is constructed before the Bullet shape and destroyed
// after it, and the shape reads the triangles through a pointer.
struct OwnedMeshShape : MeshStore, btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStore{std::move(m)}, btBvhTriangleMeshShape(MeshStore::mesh.get(), true) {}
};

bool triangleHasArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The cross product is twice the triangle's area long, so the limit lies at an area of about
    // 0.0000005.
    return Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f;
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    std::string why;
    if (indices.empty() || indices.size() % 3 != 0) why = "the index count is not a positive multiple of three";
    for (const Vector3& v : vertices)
        if (why.empty() && !v.isFinite()) why = "a vertex is not finite";
    for (int i : indices)
        if (why.empty() && (i < 0 || size_t(i) >= vertices.size())) why = "an index is out of range";
    // The area test reads vertices through the indices, so it may run only after the range check
    // has passed.
    if (why.empty()) {
        bool any = false;
        for (size_t t = 0; t + 2 < indices.size() && !any; t += 3)
            any = triangleHasArea(vertices[size_t(indices[t])], vertices[size_t(indices[t + 1])],
                                  vertices[size_t(indices[t + 2])]);
        if (!any) why = "every triangle has zero area";
    }
    if (!why.empty()) {
        Log::Error("mesh of " + describeOwner() + " refused: " + why + "; kept the previous mesh");
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    if (indices_.empty()) return nullptr;  // no mesh yet: nothing to refuse, nothing to add
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    int kept = 0;
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        // The scale goes into the vertices themselves, so another scale needs another shape. A y
        // scale of 0 drops upright walls but keeps level floors.
        Vector3 a = Vector3::Scale(vertices_[size_t(indices_[t])], scale);
        Vector3 b = Vector3::Scale(vertices_[size_t(indices_[t + 1])], scale);
        Vector3 c = Vector3::Scale(vertices_[size_t(indices_[t + 2])], scale);
        if (!triangleHasArea(a, b, c)) continue;  // slivers only trouble the contact code
        mesh->addTriangle(toBt(a), toBt(b), toBt(c));
        ++kept;
    }
    if (kept == 0) {
        Log::Error("mesh of " + describeOwner() + " has no area at scale " + str(scale) + "; left out of the world");
        return nullptr;
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace hh
