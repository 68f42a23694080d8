// The glyph atlas: one CPU bitmap (8-bit coverage) holding every glyph the
// labels have drawn so far, packed on demand in shelves. The renderer uploads
// `pixels()` whenever `version()` has moved since its last upload.
//
// Glyph places are in atlas pixels, row 0 at the top; they stay valid when the
// atlas grows (it only adds rows), so a renderer divides by the current size.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/Font.h"

namespace hh {

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // place in the atlas [Units: atlas pixels]
    int xOffset = 0, yOffset = 0;             // from the pen to the top-left corner, y down [Units: pixels]
};

class GlyphAtlas {
public:
    /// Largest em a glyph is rasterised at; bigger requests use this size. [Units: pixels]
    static constexpr int kMaxPixelEm = 512;

    /// [Limit: width 64 to 8192; maxHeight >= initial height]
    explicit GlyphAtlas(int width = 1024, int initialHeight = 256, int maxHeight = 4096);

    /// The glyph drawn with an em of `pixelEm` pixels, packed now if it is new. Null when
    /// the atlas is full (see `full`); a blank glyph (a space) has width and height 0.
    const AtlasGlyph* Get(const Font& font, int glyph, int pixelEm);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Moves on every change of the bitmap.
    uint64_t version() const { return version_; }
    size_t glyphCount() const { return glyphs_.size(); }
    /// A glyph did not fit at the largest size; Clear between frames makes room again.
    bool full() const { return full_; }
    void Clear();

private:
    struct Key {
        const Font* font;
        int glyph, pixelEm;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (size_t(k.glyph) * 0x9E3779B1u) ^ (size_t(k.pixelEm) << 40);
        }
    };
    bool place(int w, int h, int& x, int& y);
    bool grow();

    int width_, height_, initialHeight_, maxHeight_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t version_ = 1;
    bool full_ = false;
};

}  // namespace hh
