/*
 * Rasterises glyphs on first request and packs them left to right in shelves, growing the bitmap
 * downwards when a shelf no longer fits. Get looks in the cache, then has place find room, which
 * calls grow as needed. A version bump follows each copied glyph and each Clear.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace hh {

namespace {
constexpr int kPadding = 1;  // keeps bilinear filtering from bleeding a neighbour in
}  // namespace

// The later members are computed from the earlier ones, so their declaration order matters. A
// maxHeight of 100 with an initial height of 256 becomes 256.
GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : width_(std::clamp(width, 64, 8192)),
      height_(std::clamp(initialHeight, 16, 8192)),
      initialHeight_(height_),
      maxHeight_(std::max(height_, std::min(maxHeight, 16384))),
      pixels_(size_t(width_) * size_t(height_), 0) {}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    height_ = initialHeight_;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++version_;
}

bool GlyphAtlas::grow() {
    if (height_ >= maxHeight_) return false;
    height_ = std::min(height_ * 2, maxHeight_);
    pixels_.resize(size_t(width_) * size_t(height_), 0);  // new rows below; old places unchanged
    return true;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + kPadding > width_) return false;
    // With width 64 and glyphs 30 wide, two land at x 0 and 31; the third would need 62 + 31 and
    // starts a new shelf.
    if (shelfX_ + w + kPadding > width_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > height_)
        if (!grow()) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(const Font& font, int glyph, int pixelEm) {
    // Clamped before the key is made, so requests for 600 and 512 share one entry.
    pixelEm = std::clamp(pixelEm, 1, kMaxPixelEm);
    const Key key{&font, glyph, pixelEm};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    GlyphBitmap bmp = font.Rasterize(glyph, font.ScaleForEm(float(pixelEm)));
    AtlasGlyph g;
    g.xOffset = bmp.xOffset;
    g.yOffset = bmp.yOffset;
    if (bmp.width > 0 && bmp.height > 0) {
        int x, y;
        if (!place(bmp.width, bmp.height, x, y)) {
            if (!full_) Log::Warning("glyph atlas is full; some text is not drawn until it is cleared");
            full_ = true;
            // Nothing is cached on failure, so a later call tries again.
            return nullptr;
        }
        for (int row = 0; row < bmp.height; ++row)
            std::memcpy(&pixels_[size_t(y + row) * size_t(width_) + size_t(x)],
                        &bmp.pixels[size_t(row) * size_t(bmp.width)], size_t(bmp.width));
        g.x = x;
        g.y = y;
        g.width = bmp.width;
        g.height = bmp.height;
        ++version_;
    }
    // Blank glyphs are cached too. The pointer survives later insertions, but not Clear.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace hh
