// Draws the mesh of the MeshFilter on its object with its materials.
#pragma once

#include "platform/render/Renderer.h"

namespace hh {

class MeshRenderer : public Renderer {
    HH_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { sharedMaterials.push_back(std::move(m)); }
    const Mesh* mesh() const override;
};

}  // namespace hh
