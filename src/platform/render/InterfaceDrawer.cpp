/*
 * Walks the object tree of each root canvas and turns images, raw images and text into textured
 * rectangles or triangles on a Draw2D. Sprites and raw textures are looked up at draw time, while
 * labels share one glyph atlas that is tidied before the walk. Screen y and image v both run
 * upward here but atlas v runs downward, so only glyphs swap their v.
 */
#include "platform/render/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace hh {

namespace {
Rect2D toRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// A rectangle of the same aspect as the texture, centred in `r`.
Rect fitAspect(const Rect& r, const Texture& t) {
    // The floor on the height keeps a flat rectangle from dividing by zero. A square texture in a
    // 200 by 100 rectangle has ta 1 and ra 2, so it becomes 100 wide, moved right by 50.
    float ta = float(t.width()) / float(t.height()), ra = r.width / std::max(r.height, 1e-3f);
    if (ta > ra) {
        float h = r.width / ta;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * ta;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

void radialFill(Draw2D& d, const Rect& r, float amount, bool clockwise, const Color& c, const Texture* tex) {
    // A fan from the centre, starting straight up, over `amount` of a turn,
    // clipped to the rectangle by projecting each ray onto its edge.
    const int steps = std::max(3, int(std::ceil(64 * amount)));
    Vector2 centre = r.center();
    Vector2 half{r.width * 0.5f, r.height * 0.5f};
    // The smaller scale wins because the ray leaves through the nearest side; near-zero components
    // are skipped to avoid dividing by zero. At 45 degrees k is about 1.414, giving the corner (1,
    // 1) whatever the rectangle's aspect, since stretching comes later in vert.
    auto edge = [&](float a) {
        Vector2 dir{std::sin(a), std::cos(a)};
        float k = 1e9f;
        if (std::fabs(dir.x) > 1e-6f) k = std::min(k, 1.0f / std::fabs(dir.x));
        if (std::fabs(dir.y) > 1e-6f) k = std::min(k, 1.0f / std::fabs(dir.y));
        return Vector2{dir.x * k, dir.y * k};  // in -1..1 of the half size
    };
    uint8_t cr = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255), cg = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
    uint8_t cb = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255), ca = uint8_t(std::clamp(c.a, 0.0f, 1.0f) * 255);
    auto vert = [&](Vector2 unit) {
        return Vertex2D{centre.x + unit.x * half.x, centre.y + unit.y * half.y, 0.5f + unit.x * 0.5f,
                        0.5f + unit.y * 0.5f, cr, cg, cb, ca};
    };
    std::vector<Vertex2D> tris;
    float total = amount * 2 * kPi * (clockwise ? 1.0f : -1.0f);
    for (int i = 0; i < steps; ++i) {
        float a0 = total * float(i) / float(steps), a1 = total * float(i + 1) / float(steps);
        tris.push_back(vert({0, 0}));
        tris.push_back(vert(edge(a0)));
        tris.push_back(vert(edge(a1)));
    }
    d.Triangles(tris.data(), tris.size(), tex);
}
}  // namespace

void InterfaceDrawer::Draw(Scene& scene, Draw2D& d) {
    // Both calls must precede the walk. A texture retired during it may already back this frame's
    // quads, and clearing midway would leave earlier quads pointing at emptied atlas places.
    glyphs_.ReleaseRetired();
    glyphs_.ClearIfFull();
    for (Canvas* c : Canvas::RootCanvases(scene)) drawTree(c->gameObject(), d);
}

void InterfaceDrawer::drawTree(const GameObject& o, Draw2D& d) {
    // An inactive object cuts off its whole subtree, while a disabled component skips only itself.
    if (!o.activeInHierarchy()) return;
    for (const auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp.get())) {
            drawImage(*img, d);
        } else if (auto* raw = dynamic_cast<const RawImage*>(comp.get())) {
            drawRawImage(*raw, d);
        } else if (auto* txt = dynamic_cast<const Text*>(comp.get())) {
            drawText(*txt, d);
        }
    }
    for (const GameObject* child : o.children()) drawTree(*child, d);
}

void InterfaceDrawer::drawImage(const Image& img, Draw2D& d) {
    if (img.color.a <= 0) return;
    Rect r = img.screenRect();
    auto tex = TextureRegistry::Get(img.sprite);
    if (tex && img.preserveAspect) r = fitAspect(r, *tex);
    if (img.imageType != ImageType::Filled || img.fillAmount() >= 1) {
        d.Rect(toRect(r), img.color, tex.get());
        return;
    }
    float f = img.fillAmount();
    if (f <= 0) return;
    switch (img.fillMethod) {
    case FillMethod::Horizontal: {
        bool fromRight = img.fillOrigin == 1;
        // The texture coordinates shrink with the rectangle, so the picture is uncovered, not
        // squeezed. At f = 0.25 from the right, a 200 wide image draws its last 50 units with u
        // from 0.75 to 1.
        float w = r.width * f;
        Rect2D part{fromRight ? r.xMax() - w : r.x, r.y, w, r.height};
        float u0 = fromRight ? 1 - f : 0, u1 = fromRight ? 1 : f;
        d.Rect(part, img.color, tex.get(), {u0, 0, u1, 1});
        break;
    }
    case FillMethod::Vertical: {
        bool fromTop = img.fillOrigin == 1;
        float h = r.height * f;
        Rect2D part{r.x, fromTop ? r.yMax() - h : r.y, r.width, h};
        float v0 = fromTop ? 1 - f : 0, v1 = fromTop ? 1 : f;
        d.Rect(part, img.color, tex.get(), {0, v0, 1, v1});
        break;
    }
    case FillMethod::Radial360:
        radialFill(d, r, f, img.fillClockwise, img.color, tex.get());
        break;
    }
}

void InterfaceDrawer::drawRawImage(const RawImage& img, Draw2D& d) {
    if (img.color.a <= 0) return;
    auto tex = TextureRegistry::Get(img.texture);
    // Unlike an image, which is still drawn with a null texture, a raw image needs one.
    if (!tex) return;
    const Rect& uv = img.uvRect;
    d.Rect(toRect(img.screenRect()), img.color, tex.get(), {uv.x, uv.y, uv.xMax(), uv.yMax()});
}

void InterfaceDrawer::drawText(const Text& t, Draw2D& d) {
    if (t.color.a <= 0 || t.text.empty()) return;
    // Building the quads may change the atlas, so the texture and the coordinates are taken only
    // afterwards, from its final size and pixels.
    std::vector<TextQuad> quads = t.BuildQuads(glyphs_.atlas());
    if (quads.empty()) return;
    const Texture* tex = glyphs_.texture().get();
    for (const TextQuad& q : quads) {
        Vector4 uv = glyphs_.uv(q.atlasX, q.atlasY, q.atlasWidth, q.atlasHeight);
        // The atlas top (v0) goes to the top of the glyph's rectangle.
        d.Rect(toRect(q.rect), t.color, tex, {uv.x, uv.w, uv.z, uv.y});
    }
}

}  // namespace hh
