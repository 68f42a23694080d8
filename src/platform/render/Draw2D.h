// The renderer's 2D layer, drawn over every camera's picture: coloured and
// textured quads and triangles in screen pixels from the bottom-left corner,
// batched by texture. The interface (canvas widgets, text from an alpha-only
// glyph atlas) draws itself through this.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

class Texture;

struct Vertex2D {
    float x, y;  // pixels from the bottom-left corner
    float u, v;  // texture coordinates, v = 0 at the bottom of the texture
    uint8_t r, g, b, a;
};

/// A rectangle in pixels: bottom-left corner and size.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
};

class Draw2D {
public:
    int width() const { return width_; }
    int height() const { return height_; }

    /// An axis-aligned rectangle; `uv` is (u0, v0, u1, v1); null texture is white.
    void Rect(const Rect2D& r, const Color& c, const Texture* tex = nullptr, Vector4 uv = {0, 0, 1, 1});
    /// Four corners in order bottom-left, bottom-right, top-right, top-left.
    void Quad(const Vector2 corners[4], const Vector2 uvs[4], const Color& c, const Texture* tex = nullptr);
    /// Triangles as vertex triples.
    void Triangles(const Vertex2D* v, size_t count, const Texture* tex = nullptr);
    /// Limits drawing to a rectangle until cleared (nullopt).
    void SetClip(std::optional<Rect2D> clip);

    // ---- for the renderer ----
    void Begin(int width, int height);
    struct Batch {
        const Texture* texture;
        std::optional<Rect2D> clip;
        size_t first, count;
    };
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    Batch& batchFor(const Texture* tex);
    int width_ = 0, height_ = 0;
    std::optional<Rect2D> clip_;
    std::vector<Vertex2D> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace hh
