// Laying out a label: UTF-8 to code points, glyphs, line breaks inside a
// box, alignment, and the quads a renderer draws from the glyph atlas.
//
// Layout space is y up (screen pixels for interface text, local units for
// text in the world). Lines break at spaces, and between two CJK characters
// except before closing punctuation (、。」！？ …) or after opening punctuation,
// so Chinese and Japanese wrap without spaces. A word wider than the box
// breaks between characters. Lines that do not fit the box's height are still
// laid out (they overflow) rather than silently dropped.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Rect.h"

namespace hh {

/// Where a block of text sits in its box (and, for text in the world, around its origin).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class LineAlignment { Left, Center, Right };

struct TextLayoutSettings {
    /// The box; a zero-size box places the block around that point (text in the world).
    Rect rect;
    /// Size of an em. [Units: layout units (pixels for interface text)] [Limit: > 0]
    float pixelEm = 14;
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// How lines align inside the block; by default the anchor's horizontal part.
    std::optional<LineAlignment> lineAlignment;
    /// Line distance as a multiple of the font's own. [Limit: > 0]
    float lineSpacing = 1;
    /// Break lines to fit rect.width (ignored when the width is 0).
    bool wrap = true;
};

struct LaidGlyph {
    char32_t codepoint;
    int glyph;    // 0 for a code point the font lacks (it draws the font's "missing" box)
    Vector2 pen;  // the glyph's origin on its baseline [Units: layout units]
    int line;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // every visible character (spaces included)
    std::vector<char32_t> missing;  // code points without a glyph, each once
    int lineCount = 0;
    Rect bounds;         // the block: the lines' boxes from the first ascent to the last descent
    float scale = 0;     // layout units per font unit
    float pixelEm = 0;
};

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& settings);

/// One glyph to draw: where, and which part of the atlas (atlas pixels, row 0 at the top).
struct TextQuad {
    Rect rect;
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;
};

/// The quads of a layout, packing missing glyphs into `atlas` at `rasterEm` pixels an em
/// (pass the on-screen em for crisp interface text). Blank glyphs give no quad.
std::vector<TextQuad> BuildTextQuads(const TextLayout& layout, const Font& font, GlyphAtlas& atlas, int rasterEm);

}  // namespace hh
