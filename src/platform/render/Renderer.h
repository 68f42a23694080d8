// Renderers: the components that put a surface on screen. MeshRenderer draws
// the mesh of the object's MeshFilter; WaterRenderer and TextMeshRenderer
// derive from the same base so the game can reach any of them as a Renderer
// (materials, shadow receiving, enabled).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderMath.h"

namespace hh {

class Mesh;

class Renderer : public Component {
    HH_COMPONENT(Renderer)
public:
    Renderer() = default;
    /// A copy shares the materials until it asks for its own (material()).
    Renderer(const Renderer& o);

    /// The shared materials, one per sub-mesh (only the first is used for a single mesh).
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own copy of its first material, made on first use, so
    /// that changing it changes this object alone.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

    /// Whether shadows of the scene fall onto this surface.
    bool receiveShadows = true;
    bool castShadows = true;

    /// The mesh to draw, or null (nothing to draw).
    virtual const Mesh* mesh() const { return nullptr; }
    /// World bounds of what it draws.
    Bounds bounds() const;
    /// The world matrix, cached until the transform moves.
    const Matrix4x4& localToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownsMaterial_ = false;
    mutable Matrix4x4 matrix_;
    mutable uint64_t matrixVersion_ = ~uint64_t(0);
};

}  // namespace hh
