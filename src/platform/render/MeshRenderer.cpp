/*
 * Looks up the mesh to draw on the MeshFilter beside the renderer, giving null when the filter or
 * a valid mesh is absent, and lets an animation fade the first material.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace hh {

HH_REFLECT(MeshRenderer) { HH_BASE(Renderer); }

const Mesh* MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f && f->mesh && f->mesh->valid() ? f->mesh.get() : nullptr;
}

void MeshRenderer::setAnimatedColor(const Color& c) {
    if (sharedMaterial()) material()->setColor(c);
}

Color MeshRenderer::animatedColor() const {
    const auto m = sharedMaterial();
    return m ? m->color() : Color::white();
}

}  // namespace hh
