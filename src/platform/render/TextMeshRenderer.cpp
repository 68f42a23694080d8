/*
 * Turns the text of a sibling TextMesh into a mesh of glyph quads and hands it to the renderer.
 * The work is lazy: mesh() condenses everything the layout depends on into a string key and calls
 * rebuild() only when that key differs from the last one. Glyph pictures sit in one atlas shared
 * by all instances, while each instance owns its material, because the text colour is written into
 * it.
 */
#include "platform/render/TextMeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/GlyphTexture.h"
#include "platform/ui/TextMesh.h"

namespace hh {

HH_REFLECT(TextMeshRenderer) {
    HH_BASE(Renderer);
    HH_FIELD(rasterEm);
}

namespace {
std::shared_ptr<Material> makeMaterial() {
    auto m = std::make_shared<Material>("Unlit/Texture");
    m->name = "WorldText";
    m->SetBlendMode(BlendMode::Fade);
    m->SetInt("_Cull", 0);
    return m;
}
}  // namespace

TextMeshRenderer::TextMeshRenderer() {
    sharedMaterials.push_back(makeMaterial());
    receiveShadows = castShadows = false;
}

// The cached mesh and its key are deliberately not copied: a copy starts with an empty key, which
// no real key equals, so its first mesh() call with text builds its own quads.
TextMeshRenderer::TextMeshRenderer(const TextMeshRenderer& o) : Renderer(o), rasterEm(o.rasterEm) {
    // Each copy tints its own text.
    sharedMaterials = {makeMaterial()};
}

GlyphTexture& TextMeshRenderer::SharedGlyphs() {
    // Allocated on first use and never deleted, so no destructor runs for it at program exit.
    static auto* g = new GlyphTexture(1024, 256);
    return *g;
}

const Mesh* TextMeshRenderer::mesh() const {
    auto* tm = GetComponent<TextMesh>();
    if (!tm || tm->text.empty()) return nullptr;
    GlyphTexture& g = SharedGlyphs();
    // Must match the clamp in rebuild(), or the key would describe another size than the one
    // drawn; 4 gives 8 and 300 gives 256.
    int em = std::clamp(rasterEm, 8, 256);
    // Any new property that affects the quads has to be added here, or changing it leaves the old
    // mesh on screen. The atlas generation and height belong to the key because the quads hold
    // texture coordinates into that atlas.
    std::string key = tm->text + '\x1f' + std::to_string(tm->font) + ',' + std::to_string(tm->fontSize) + ',' +
                      std::to_string(tm->characterSize) + ',' + std::to_string(int(tm->anchor)) + ',' +
                      std::to_string(int(tm->alignment)) + ',' + std::to_string(tm->lineSpacing) + ',' +
                      std::to_string(em) + ',' + std::to_string(g.generation()) + ',' +
                      std::to_string(g.atlas().height());
    if (key != builtKey_) {
        builtKey_ = key;
        rebuild();
    }
    // Colour and texture are set on every call and stay out of the key, so a colour fade costs no
    // rebuild.
    if (auto& m = sharedMaterials.front()) {
        m->setColor(tm->color);
        m->setMainTexture(g.texture());
    }
    return mesh_.valid() && !mesh_.triangles.empty() ? &mesh_ : nullptr;
}

// Relies on mesh() having checked that the TextMesh exists.
void TextMeshRenderer::rebuild() const {
    auto* tm = GetComponent<TextMesh>();
    GlyphTexture& g = SharedGlyphs();
    std::vector<TextQuad> quads = tm->BuildQuads(g.atlas(), std::clamp(rasterEm, 8, 256));
    mesh_.vertices.clear(), mesh_.normals.clear(), mesh_.uv.clear(), mesh_.triangles.clear();
    for (const TextQuad& q : quads) {
        Vector4 uv = g.uv(q.atlasX, q.atlasY, q.atlasWidth, q.atlasHeight);
        // Index of this quad's first vertex: the second quad starts at 4 and gets the triangles 4,
        // 6, 5 and 4, 7, 6.
        uint32_t base = uint32_t(mesh_.vertices.size());
        // Bottom-left, bottom-right, top-right, top-left; atlas rows run top down.
        mesh_.vertices.insert(mesh_.vertices.end(), {{q.rect.x, q.rect.y, 0},
                                                     {q.rect.xMax(), q.rect.y, 0},
                                                     {q.rect.xMax(), q.rect.yMax(), 0},
                                                     {q.rect.x, q.rect.yMax(), 0}});
        // Same corner order as the vertices; the bottom corners take uv.w and the top ones uv.y,
        // which keeps the glyphs upright.
        mesh_.uv.insert(mesh_.uv.end(), {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}});
        for (int k = 0; k < 4; ++k) mesh_.normals.push_back({0, 0, -1});
        // Facing -Z: seen from a camera that looks along +Z.
        mesh_.triangles.insert(mesh_.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh_.Apply();
}

}  // namespace hh
