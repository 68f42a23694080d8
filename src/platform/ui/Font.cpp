/*
 * Reads a font file into memory, has stb_truetype parse one face of it, and answers glyph, metric
 * and bitmap queries from that parsed state. Load checks the size and hands the bytes to
 * FromBytes, which returns either a fully set up font or null with a reason. Queries take glyph
 * indices rather than code points, so callers go through GlyphIndex first. Measurements are in
 * font units until multiplied by a scale from ScaleForEm.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <unordered_set>

#include "platform/ui/StbTrueTypeImpl.h"
#include "platform/ui/Utf8.h"

namespace hh {

struct Font::Impl {
    std::vector<unsigned char> bytes;  // stb_truetype reads from here for the font's whole life
    stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string& error) {
    // Opening at the end makes tellg give the file size; the read then has to seek back to 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open font file " + path;
        return nullptr;
    }
    const std::streamoff size = in.tellg();
    // A failed tellg returns -1, so it is refused here before the cast to size_t could turn it
    // into a huge allocation.
    if (size <= 0 || size_t(size) > kMaxFileBytes) {
        error = "font file " + path + " is empty or larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read font file " + path;
        return nullptr;
    }
    return FromBytes(std::move(bytes), faceIndex, path + "#" + std::to_string(faceIndex), error);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, int faceIndex, std::string name,
                                      std::string& error) {
    // stb_truetype trusts its input past the table directory; we only feed it the
    // font files the game ships with, but refuse what is plainly not a font.
    if (bytes.size() < 12) {
        error = name + " is too short to be a font";
        return nullptr;
    }
    // A plain font file counts as one face and unrecognised data as none, so index 1 is valid only
    // for a collection.
    const int faces = stbtt_GetNumberOfFonts(bytes.data());
    if (faces <= 0 || faceIndex < 0 || faceIndex >= faces) {
        error = name + ": no face " + std::to_string(faceIndex) + " (the file holds " + std::to_string(faces) + ")";
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), faceIndex);
    if (offset < 0 || size_t(offset) >= bytes.size()) {
        error = name + ": bad face offset";
        return nullptr;
    }
    std::unique_ptr<Font> f(new Font());
    // The bytes move into Impl before parsing because info keeps a pointer into this buffer; it
    // must not be resized or replaced afterwards.
    f->impl_->bytes = std::move(bytes);
    if (!stbtt_InitFont(&f->impl_->info, f->impl_->bytes.data(), offset)) {
        error = name + ": not a TrueType font stb_truetype can read";
        return nullptr;
    }
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f->impl_->info, &ascent, &descent, &gap);
    f->vmetrics_ = {float(ascent), float(descent), float(gap)};
    f->name_ = std::move(name);
    return f;
}

int Font::GlyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, int(cp)); }

std::vector<char32_t> Font::MissingGlyphs(std::string_view utf8) const {
    std::vector<char32_t> missing;
    std::unordered_set<char32_t> seen;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        // The set only collects missing code points, and insert reports true the first time, so a
        // character lacking twice is listed once.
        if (!HasGlyph(cp) && seen.insert(cp).second) missing.push_back(cp);
    }
    return missing;
}

// With 1000 units per em, 20 pixels give 0.02, and an advance of 500 units becomes 10 pixels.
float Font::ScaleForEm(float pixels) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixels); }

float Font::Advance(int glyph) const {
    int advance, lsb;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &lsb);
    return float(advance);
}

float Font::Kerning(int left, int right) const {
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, left, right));
}

void Font::BitmapBox(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
}

GlyphBitmap Font::Rasterize(int glyph, float scale) const {
    GlyphBitmap g;
    int x0, y0, x1, y1;
    BitmapBox(glyph, scale, x0, y0, x1, y1);
    g.xOffset = x0;
    g.yOffset = y0;
    // A blank glyph such as a space returns here with its offsets, zero size and no pixels.
    if (x1 <= x0 || y1 <= y0) return g;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.pixels.assign(size_t(g.width) * size_t(g.height), 0);
    // The stride equals the width, so rows are packed without gaps; GlyphAtlas::Get relies on that
    // when it copies them.
    stbtt_MakeGlyphBitmap(&impl_->info, g.pixels.data(), g.width, g.height, g.width, scale, scale, glyph);
    return g;
}

}  // namespace hh
