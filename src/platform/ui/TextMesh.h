// Text in the world (row labels, the frame counter, the version number): a
// label drawn on its object's plane, x right and y up, around the object's
// origin as `anchor` says.
//
// Size: an em is characterSize x fontSize / 10 local units, so the defaults
// (1 and 10) give one unit per em; the object's scale applies on top.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"

namespace hh {

class TextMesh : public Component {
    HH_COMPONENT(TextMesh)
public:
    /// UTF-8.
    std::string text;
    /// Font slot: 0 English, 1 Chinese, 2 Japanese.
    FontId font = FontLibrary::English;
    /// [Limit: > 0]
    int fontSize = 10;
    /// [Units: local units per em at fontSize 10] [Limit: > 0]
    float characterSize = 1;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;
    LineAlignment alignment = LineAlignment::Left;
    /// Multiple of the font's line distance. [Limit: > 0]
    float lineSpacing = 1;

    /// Sets the font slot and the text together, as the language switch does.
    void Set(FontId fontSlot, const std::string& value);

    /// An em in local units.
    float emSize() const;
    /// The layout in local units around the origin; empty when the font slot is empty.
    TextLayout Layout() const;
    /// Quads in local units; glyphs are rasterised at `rasterEm` pixels an em.
    std::vector<TextQuad> BuildQuads(GlyphAtlas& atlas, int rasterEm = 48) const;
    std::vector<char32_t> MissingGlyphs() const;

    void Awake() override;
};

}  // namespace hh
