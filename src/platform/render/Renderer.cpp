/*
 * Manages a renderer's materials, world matrix and bounds, and its place in the scene's
 * RenderWorld. Materials stay shared until material() makes a private copy. bounds() goes through
 * the cached localToWorld().
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderWorld.h"

namespace hh {

HH_REFLECT(Renderer) {
    HH_FIELD(receiveShadows);
    HH_FIELD(castShadows);
    // The colour of its first material; setting it gives this renderer a material of its own.
    r.property(
        "color",
        [](const Renderer& x) { return x.sharedMaterial() ? x.sharedMaterial()->color() : Color::white(); },
        [](Renderer& x, const Color& c) { x.material()->setColor(c); });
}

// ownsMaterial_ is not copied, so the new renderer clones the material on its first material()
// call.
Renderer::Renderer(const Renderer& o)
    : Component(o), sharedMaterials(o.sharedMaterials), receiveShadows(o.receiveShadows), castShadows(o.castShadows) {}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(m));
    } else {
        sharedMaterials[0] = std::move(m);
    }
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    if (!ownsMaterial_) {
        // An empty slot gets a default material. The flag set next makes later calls return this
        // same copy.
        sharedMaterials[0] = std::make_shared<Material>(sharedMaterials[0] ? *sharedMaterials[0] : Material());
        ownsMaterial_ = true;
    }
    return sharedMaterials[0];
}

const Matrix4x4& Renderer::localToWorld() const {
    uint64_t v = transform().version();
    // matrixVersion_ starts with all bits set, so the first call normally computes the matrix.
    if (v != matrixVersion_) {
        matrix_ = LocalToWorldMatrix(transform());
        matrixVersion_ = v;
    }
    return matrix_;
}

Bounds Renderer::bounds() const {
    const Mesh* m = mesh();
    // Without a mesh the result is a box of zero size at the object's position.
    if (!m) return {transform().position(), {}};
    return m->bounds().Transformed(localToWorld());
}

void Renderer::OnEnable() { scene().system<RenderWorld>().renderers.add(this); }
void Renderer::OnDisable() { scene().system<RenderWorld>().renderers.remove(this); }

}  // namespace hh
