// A static triangle-mesh collider: walls, floors and stairs of the house.
//
// Meshes never move with a simulated body: on an object with a rigid body the
// mesh still only follows its transform.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace hh {

class MeshCollider : public Collider {
    HH_COMPONENT(MeshCollider)
public:
    /// Sets the triangles: vertices in the object's local space, three indices per triangle.
    /// Refuses (with a message, keeping the previous mesh) non-finite vertices, indices out of
    /// range or not a multiple of three, and meshes whose every triangle has zero area.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    bool canBeDynamic() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace hh
