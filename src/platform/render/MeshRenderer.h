// Draws the mesh of the MeshFilter on its object with its materials. A
// clip's colour curve fades it through its own copy of its first material.
#pragma once

#include "platform/anim/AnimTargets.h"
#include "platform/render/Renderer.h"

namespace hh {

class MeshRenderer : public Renderer, public ColorTarget {
    HH_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { sharedMaterials.push_back(std::move(m)); }
    const Mesh* mesh() const override;

    /// This renderer's own material takes the colour; the shared one stays as it was.
    void setAnimatedColor(const Color& c) override;
    Color animatedColor() const override;
};

}  // namespace hh
