// An interface label: text in one of the three font slots, laid out in its
// rectangle. Labels take no pointer events unless `raycastTarget` is set, so
// a button's caption never hides the button from the pick.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace hh {

class Text : public Graphic {
    HH_COMPONENT(Text)
public:
    Text();

    /// UTF-8.
    std::string text;
    /// Font slot: 0 English, 1 Chinese, 2 Japanese.
    FontId font = FontLibrary::English;
    /// Em size. [Units: canvas units] [Limit: > 0]
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Multiple of the font's line distance. [Limit: > 0]
    float lineSpacing = 1;
    /// Break lines to fit the rectangle's width.
    bool wrap = true;

    /// Sets the font slot and the text together, as the language switch does.
    void Set(FontId fontSlot, const std::string& value);

    /// The layout on the screen now [Units: pixels]; empty when the font slot is empty.
    TextLayout Layout() const;
    /// The quads to draw, packing glyphs into `atlas` at the on-screen size.
    std::vector<TextQuad> BuildQuads(GlyphAtlas& atlas) const;
    /// Code points of `text` that the label's font cannot draw (all of them when the slot is empty).
    std::vector<char32_t> MissingGlyphs() const;

    void Awake() override;
};

}  // namespace hh
