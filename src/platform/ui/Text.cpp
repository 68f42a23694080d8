/*
 * Feeds a label's settings, converted to pixels, to the text layout and the glyph atlas.
 * BuildQuads() runs Layout() afresh on each call, so changes to the public fields need no
 * notification.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiProbes.h"
#include "platform/ui/Utf8.h"

namespace hh {

HH_REFLECT(Text) {
    HH_BASE(Graphic);
    HH_FIELD(text);
    HH_FIELD(font);
    HH_FIELD(fontSize);
    HH_FIELD(alignment);
    HH_FIELD(lineSpacing);
    HH_FIELD(wrap);
}

Text::Text() { raycastTarget = false; }

void Text::Awake() {
    RegisterUiProbes();
    FontLibrary::EnsureDefaults();
}

void Text::Set(FontId fontSlot, const std::string& value) {
    font = fontSlot;
    text = value;
}

namespace {
float pixelsPerUnit(const Text& t) {
    Canvas* c = t.canvas();
    // Without a canvas, one unit counts as one pixel.
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}
}  // namespace

TextLayout Text::Layout() const {
    const Font* f = FontLibrary::Get(font);
    if (!f) return {};
    TextLayoutSettings s;
    s.rect = screenRect();
    // A size of 14 at canvas scale 2 gives an em of 28 pixels.
    s.pixelEm = float(fontSize > 0 ? fontSize : 14) * pixelsPerUnit(*this);
    s.anchor = alignment;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    return LayoutText(*f, text, s);
}

std::vector<TextQuad> Text::BuildQuads(GlyphAtlas& atlas) const {
    const Font* f = FontLibrary::Get(font);
    if (!f) return {};
    const TextLayout l = Layout();
    // The atlas takes whole em sizes; BuildTextQuads() scales the rounding difference back out.
    return BuildTextQuads(l, *f, atlas, int(std::lround(l.pixelEm)));
}

std::vector<char32_t> Text::MissingGlyphs() const {
    if (const Font* f = FontLibrary::Get(font)) return f->MissingGlyphs(text);
    // With no font, repeated code points are listed each time they occur.
    std::vector<char32_t> all;
    for (char32_t c : DecodeUtf8(text)) all.push_back(c);
    return all;
}

}  // namespace hh
