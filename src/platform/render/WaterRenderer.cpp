/*
 * Lists the water settings for reflection and chooses the surface to draw, falling back to the
 * plane when the object's mesh is unset or not valid.
 */
#include "platform/render/WaterRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace hh {

HH_REFLECT(WaterRenderer) {
    HH_BASE(Renderer);
    HH_FIELD(look);
    HH_FIELD(waterColor);
    HH_FIELD(waveScale);
    HH_FIELD(waveSpeed);
}

const Mesh* WaterRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    if (f && f->mesh && f->mesh->valid()) return f->mesh.get();
    return Mesh::Plane().get();
}

}  // namespace hh
