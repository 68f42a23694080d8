/*
 * Gathers one frame's 2D triangles into a single vertex list, cut into batches that share a
 * texture and a clip. Rect builds on Quad and Quad on Triangles, so everything drawn passes
 * through batchFor. Begin empties the lists and the clip, so it has to come before the frame's
 * first draw.
 */
#include "platform/render/Draw2D.h"

#include <algorithm>

namespace hh {

namespace {
uint8_t byte(float f) { return uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
bool sameClip(const std::optional<Rect2D>& a, const std::optional<Rect2D>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

void Draw2D::Begin(int w, int h) {
    width_ = w, height_ = h;
    clip_.reset();
    vertices_.clear();
    batches_.clear();
}

// Only the last batch can be extended, which keeps the drawing order: textures A, A, B, A make
// three batches.
Draw2D::Batch& Draw2D::batchFor(const Texture* tex) {
    if (batches_.empty() || batches_.back().texture != tex || !sameClip(batches_.back().clip, clip_))
        batches_.push_back({tex, clip_, vertices_.size(), 0});
    return batches_.back();
}

void Draw2D::Triangles(const Vertex2D* v, size_t count, const Texture* tex) {
    // A leftover partial triangle is dropped: 7 vertices draw as 6.
    count -= count % 3;
    if (!count) return;
    Batch& b = batchFor(tex);
    vertices_.insert(vertices_.end(), v, v + count);
    b.count += count;
}

void Draw2D::Quad(const Vector2 c[4], const Vector2 t[4], const Color& col, const Texture* tex) {
    uint8_t r = byte(col.r), g = byte(col.g), b = byte(col.b), a = byte(col.a);
    // Tested after rounding, so an alpha below about 0.002 draws nothing.
    if (a == 0) return;
    Vertex2D v[4];
    for (int i = 0; i < 4; ++i) v[i] = {c[i].x, c[i].y, t[i].x, t[i].y, r, g, b, a};
    Vertex2D tri[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    Triangles(tri, 6, tex);
}

void Draw2D::Rect(const Rect2D& rc, const Color& col, const Texture* tex, Vector4 uv) {
    Vector2 c[4] = {{rc.x, rc.y}, {rc.x + rc.width, rc.y}, {rc.x + rc.width, rc.y + rc.height}, {rc.x, rc.y + rc.height}};
    Vector2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    Quad(c, t, col, tex);
}

void Draw2D::SetClip(std::optional<Rect2D> clip) { clip_ = clip; }

}  // namespace hh
