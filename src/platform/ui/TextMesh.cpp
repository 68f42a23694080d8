/*
 * Turns a world label's fields into a layout and quads. The font is looked up by slot and the
 * layout rebuilt on each call, so a changed field needs no notice, but a caller pays the full cost
 * every time.
 */
#include "platform/ui/TextMesh.h"

#include <cmath>

#include "platform/ui/UiProbes.h"
#include "platform/ui/Utf8.h"

namespace hh {

HH_REFLECT(TextMesh) {
    HH_FIELD(text);
    HH_FIELD(font);
    HH_FIELD(fontSize);
    HH_FIELD(characterSize);
    HH_FIELD(color);
    HH_FIELD(anchor);
    HH_FIELD(alignment);
    HH_FIELD(lineSpacing);
}

void TextMesh::Awake() {
    RegisterUiProbes();
    FontLibrary::EnsureDefaults();
}

void TextMesh::Set(FontId fontSlot, const std::string& value) {
    font = fontSlot;
    text = value;
}

float TextMesh::emSize() const {
    const float size = std::isfinite(characterSize) && characterSize > 0 ? characterSize : 1.0f;
    // A characterSize of 0.5 at fontSize 20 gives 0.5 * 20 / 10 = 1 unit. The fallbacks of 1 and
    // 10 keep the em above 0, as the layout requires.
    return size * float(fontSize > 0 ? fontSize : 10) / 10.0f;
}

TextLayout TextMesh::Layout() const {
    const Font* f = FontLibrary::Get(font);
    if (!f) return {};
    TextLayoutSettings s;
    s.pixelEm = emSize();
    s.anchor = anchor;
    s.lineAlignment = alignment;
    s.lineSpacing = lineSpacing;
    s.wrap = false;
    return LayoutText(*f, text, s);
}

std::vector<TextQuad> TextMesh::BuildQuads(GlyphAtlas& atlas, int rasterEm) const {
    const Font* f = FontLibrary::Get(font);
    if (!f) return {};
    return BuildTextQuads(Layout(), *f, atlas, rasterEm);
}

std::vector<char32_t> TextMesh::MissingGlyphs() const {
    // Without a font no code point can be drawn, so the fallback lists them all, repeats included.
    if (const Font* f = FontLibrary::Get(font)) return f->MissingGlyphs(text);
    std::vector<char32_t> all;
    for (char32_t c : DecodeUtf8(text)) all.push_back(c);
    return all;
}

}  // namespace hh
