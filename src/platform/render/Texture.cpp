/*
 * Keeps pixels in a CPU byte array, row after row, with 4 bytes a pixel for RGBA32 and 1 for
 * Alpha8. Writers change the array, and markChanged() flags it for upload: the bulk writers call
 * it themselves, while SetPixel leaves it to a later Apply(). Render targets share only the size
 * handling and hold no pixels here.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace hh {

namespace {
int clampSize(int s) { return std::clamp(s, 1, 8192); }
// Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128, and values outside 0 to
// 1 end at 0 or 255.
uint8_t toByte(float f) { return uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(Kind kind, int w, int h) : GpuResource(kind), width_(clampSize(w)), height_(clampSize(h)) {}

// Sized from the clamped width_ and height_, not from the arguments, so indexing by the members
// stays in bounds. The fill of 255 makes a new picture opaque white.
Texture2D::Texture2D(int w, int h, TextureFormat f)
    : Texture(Kind::Texture, w, h), format_(f),
      data_(size_t(width_) * size_t(height_) * (f == TextureFormat::RGBA32 ? 4 : 1), 255) {}

// Pixels outside the picture are ignored. Alpha8 keeps just the alpha of the colour.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::Alpha8) {
        data_[i] = toByte(c.a);
    } else {
        uint8_t* p = &data_[i * 4];
        p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
}

// Unlike SetPixel, coordinates outside are moved to the nearest edge pixel. Alpha8 reads as white
// with the stored alpha.
Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, data_[i] / 255.0f};
    const uint8_t* p = &data_[i * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture2D::SetRawData(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != data_.size()) return false;
    data_ = bytes;
    markChanged();
    return true;
}

// The source is always read as w pixels a row, even where clipped: with x = -1 and w = 4, column 0
// is skipped and column 1 lands at x = 0.
void Texture2D::SetRegion(int x, int y, int w, int h, const uint8_t* bytes) {
    int bpp = format_ == TextureFormat::RGBA32 ? 4 : 1;
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::memcpy(&data_[(size_t(ty) * size_t(width_) + size_t(tx)) * size_t(bpp)],
                        bytes + (size_t(row) * size_t(w) + size_t(col)) * size_t(bpp), size_t(bpp));
        }
    }
    markChanged();
}

std::shared_ptr<Texture2D> Texture2D::White() {
    static auto* t = new std::shared_ptr<Texture2D>(std::make_shared<Texture2D>(1, 1));
    return *t;
}

// Rounds to a supported depth: 0 or less gives 0, 1 to 16 gives 16, and more gives 24.
RenderTexture::RenderTexture(int w, int h, int depthBits)
    : Texture(Kind::RenderTarget, w, h), depthBits_(depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : 24) {
    wrapMode = TextureWrap::Clamp;
}

}  // namespace hh
