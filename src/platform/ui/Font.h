// A TrueType font loaded with stb_truetype: glyph lookup, metrics and
// rasterising single glyphs for the glyph atlas.
//
// Sizes: "font units" are the font's own design units (y up); a scale from
// `ScaleForEm` turns them into pixels. A collection file (.ttc) holds several
// faces; `faceIndex` picks one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct FontVMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // font units; descent is below the baseline (negative)
};

/// One glyph drawn as 8-bit coverage, top row first.
struct GlyphBitmap {
    int width = 0, height = 0;
    /// From the pen on the baseline to the bitmap's top-left corner, in pixels, y down.
    int xOffset = 0, yOffset = 0;
    std::vector<uint8_t> pixels;
};

class Font {
public:
    /// Largest font file accepted; a bigger one is refused with a message. [Units: bytes]
    static constexpr size_t kMaxFileBytes = 64u << 20;

    /// Loads face `faceIndex` of a font or collection file; null with the reason in `error`.
    static std::unique_ptr<Font> Load(const std::string& path, int faceIndex, std::string& error);
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, int faceIndex, std::string name,
                                           std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The file and face it came from ("…/wqy-microhei.ttc#0").
    const std::string& name() const { return name_; }

    /// The font's glyph for a code point; 0 when it has none.
    int GlyphIndex(char32_t cp) const;
    bool HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }
    /// The code points of `utf8` that this font cannot draw, each once, in order of first use.
    /// Line breaks and tabs need no glyph; a malformed byte sequence reports U+FFFD when the font lacks it.
    std::vector<char32_t> MissingGlyphs(std::string_view utf8) const;

    /// Pixels per font unit for an em of `pixels`. [Limit: > 0]
    float ScaleForEm(float pixels) const;
    const FontVMetrics& vmetrics() const { return vmetrics_; }
    /// Horizontal advance of a glyph. [Units: font units]
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;
    /// Draws one glyph at `scale` pixels per font unit (an empty bitmap for a blank glyph).
    GlyphBitmap Rasterize(int glyph, float scale) const;
    /// The glyph's pixel box at `scale`, as Rasterize would draw it, without drawing.
    void BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;

private:
    struct Impl;
    Font();
    std::unique_ptr<Impl> impl_;
    std::string name_;
    FontVMetrics vmetrics_;
};

}  // namespace hh
