/*
 * Turns UTF-8 text into positioned glyphs, and those into atlas quads. LayoutText() measures the
 * code points, breaks them into lines, places the whole block in the rectangle by its anchor, then
 * walks a pen along each line. BuildTextQuads() is a separate step and must be given the font used
 * for the layout, because laid glyphs carry that font's indices.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/ui/Utf8.h"

namespace hh {

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
// Marks that must not start a line (they stay with the character before them).
bool isClosing(char32_t c) {
    static const std::u32string_view closing = U"、。，．,.!?！？：；:;)]}）」』】〕〉》”’ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥・";
    return closing.find(c) != std::u32string_view::npos;
}
// Marks that must not end a line.
bool isOpening(char32_t c) {
    static const std::u32string_view opening = U"([{（「『【〔〈《“‘";
    return opening.find(c) != std::u32string_view::npos;
}
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A new line may begin at position i (between cps[i-1] and cps[i]).
bool canBreakBefore(const std::u32string& cps, size_t i) {
    if (i == 0) return false;
    const char32_t prev = cps[i - 1], cur = cps[i];
    // A break falls after the last space of a run, leaving the spaces on the earlier line, where
    // they are trimmed. This test comes first, so after a space even a closing mark may begin a
    // line.
    if (isSpace(prev)) return !isSpace(cur);
    if (isClosing(cur) || isOpening(prev)) return false;
    // Latin letters side by side never break here, while two ideographs, or an ideograph beside a
    // letter, may.
    return isCjk(cur) || isCjk(prev);
}

struct Line {
    size_t begin, end;  // [begin, end) into the code points, trailing spaces excluded
    float width;
};

// Each code point's glyph, advance and kerning against the one before. [Units: layout units]
struct Measured {
    std::u32string cps;
    std::vector<int> glyphs;
    std::vector<float> advance, kern;  // kern[i]: between i-1 and i
    float span(size_t b, size_t e) const {
        float w = 0;
        // The first kerning is skipped, as a line's first glyph has no neighbour to its left.
        for (size_t k = b; k < e; ++k) w += advance[k] + (k > b ? kern[k] : 0.0f);
        return w;
    }
};

Measured measure(const Font& font, std::string_view utf8, float scale, std::vector<char32_t>& missing) {
    Measured m;
    m.cps = DecodeUtf8(utf8);
    const size_t n = m.cps.size();
    m.glyphs.assign(n, 0);
    m.advance.assign(n, 0.0f);
    m.kern.assign(n, 0.0f);
    std::unordered_set<char32_t> seenMissing;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = m.cps[i];
        // Line breaks keep glyph 0 and advance 0, and are not reported as missing.
        if (c == U'\n' || c == U'\r') continue;
        m.glyphs[i] = font.GlyphIndex(c == U'\t' ? U' ' : c);
        // Glyph 0 means the font lacks the character. Each such code point is reported once, but
        // still takes the advance of glyph 0.
        if (m.glyphs[i] == 0 && seenMissing.insert(c).second) missing.push_back(c);
        m.advance[i] = font.Advance(m.glyphs[i]) * scale;
        if (i > 0 && m.glyphs[i - 1] != 0 && m.glyphs[i] != 0)
            m.kern[i] = font.Kerning(m.glyphs[i - 1], m.glyphs[i]) * scale;
    }
    return m;
}

// Explicit breaks always; with a width, also at the last break opportunity before the
// line would overflow, or between characters when a word alone is too wide.
std::vector<Line> breakLines(const Measured& m, float maxWidth) {
    const std::u32string& cps = m.cps;
    const size_t n = cps.size();
    std::vector<Line> lines;
    // Trailing spaces are left out of the width, so centred and right-aligned lines are placed by
    // their visible text.
    auto makeLine = [&](size_t b, size_t e) {
        while (e > b && (isSpace(cps[e - 1]) || cps[e - 1] == U'\r')) --e;
        lines.push_back({b, e, m.span(b, e)});
    };
    size_t begin = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < n; ++i) {
        if (cps[i] == U'\n') {
            makeLine(begin, i);
            begin = lastBreak = i + 1;
            width = 0;
            continue;
        }
        if (cps[i] == U'\r') continue;
        if (canBreakBefore(cps, i)) lastBreak = i;
        const float step = m.advance[i] + (i > begin ? m.kern[i] : 0.0f);
        // Spaces may hang past the edge without forcing a break. Requiring i > begin leaves at
        // least one character on each line, so a very narrow width cannot stall the loop.
        if (maxWidth > 0 && i > begin && !isSpace(cps[i]) && width + step > maxWidth) {
            // With a width of 50 and advances of 10, "abc defg" overflows at 'e'. The last break
            // is before 'd', so "abc" is emitted and the next line starts at 'd'.
            const size_t cut = lastBreak > begin ? lastBreak : i;
            makeLine(begin, cut);
            begin = lastBreak = cut;
            // Measured again because characters between the cut and i now belong to the new line:
            // "de" gives 20 in that example.
            width = m.span(begin, i + 1);
            continue;
        }
        width += step;
    }
    // Text ending in a newline gets a last, empty line, so "a\n" has two; empty text has none.
    if (n > 0) makeLine(begin, n);
    return lines;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, const TextLayoutSettings& s) {
    TextLayout out;
    const float em = std::isfinite(s.pixelEm) && s.pixelEm > 0 ? s.pixelEm : 14.0f;
    const float spacing = std::isfinite(s.lineSpacing) && s.lineSpacing > 0 ? s.lineSpacing : 1.0f;
    out.pixelEm = em;
    out.scale = font.ScaleForEm(em);
    const Measured m = measure(font, utf8, out.scale, out.missing);
    const std::vector<Line> lines = breakLines(m, s.wrap ? s.rect.width : 0.0f);

    const FontVMetrics& vm = font.vmetrics();
    const float ascent = vm.ascent * out.scale, descent = vm.descent * out.scale;
    // Descent is subtracted, so it is expected to be negative below the baseline.
    const float lineHeight = (vm.ascent - vm.descent + vm.lineGap) * out.scale * spacing;
    out.lineCount = int(lines.size());
    float blockW = 0;
    for (const Line& l : lines) blockW = std::max(blockW, l.width);
    // The last line adds no gap below it: ascent 10, descent -3 and line height 15 give 13 + 30 =
    // 43 for three lines.
    const float blockH = lines.empty() ? 0.0f : (ascent - descent) + lineHeight * float(lines.size() - 1);

    const int col = int(s.anchor) % 3, row = int(s.anchor) / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const Rect& r = s.rect;
    const float blockX = col == 0 ? r.x : (col == 1 ? r.x + (r.width - blockW) * 0.5f : r.xMax() - blockW);
    // With y up, the block hangs from its top. A block 40 high centred in a rectangle from 0 to
    // 100 has its top at 70 and its bottom at 30.
    const float blockTop = row == 0 ? r.yMax() : (row == 1 ? r.y + (r.height + blockH) * 0.5f : r.y + blockH);
    out.bounds = Rect(blockX, blockTop - blockH, blockW, blockH);
    // Without an explicit alignment, lines follow the anchor's column, so the values of
    // LineAlignment must keep the order left, centre, right.
    const LineAlignment align = s.lineAlignment.value_or(LineAlignment(col));

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = blockX;
        if (align == LineAlignment::Center) x += (blockW - l.width) * 0.5f;
        if (align == LineAlignment::Right) x += blockW - l.width;
        const float baseline = blockTop - ascent - lineHeight * float(li);
        for (size_t k = l.begin; k < l.end; ++k) {
            if (m.cps[k] == U'\r') continue;
            if (k > l.begin) x += m.kern[k];
            out.glyphs.push_back({m.cps[k], m.glyphs[k], {x, baseline}, int(li)});
            x += m.advance[k];
        }
    }
    return out;
}

std::vector<TextQuad> BuildTextQuads(const TextLayout& layout, const Font& font, GlyphAtlas& atlas, int rasterEm) {
    std::vector<TextQuad> quads;
    quads.reserve(layout.glyphs.size());
    rasterEm = std::clamp(rasterEm, 1, GlyphAtlas::kMaxPixelEm);  // as the atlas will draw it
    // Makes up for rounding and clamping of the raster size: a layout em of 30 drawn from glyphs
    // rastered at 20 gives 1.5.
    const float k = layout.pixelEm / float(rasterEm);  // layout units per raster pixel
    for (const LaidGlyph& g : layout.glyphs) {
        const AtlasGlyph* a = atlas.Get(font, g.glyph, rasterEm);
        // Glyphs without a bitmap give no quad, so quads and laid glyphs do not match index for
        // index.
        if (!a || a->width == 0 || a->height == 0) continue;
        const float w = float(a->width) * k, h = float(a->height) * k;
        const float left = g.pen.x + float(a->xOffset) * k;
        // yOffset counts downward from the baseline while layout y goes up, so an offset of -20
        // puts the top 20 raster pixels above the pen.
        const float top = g.pen.y - float(a->yOffset) * k;
        quads.push_back({Rect(left, top - h, w, h), a->x, a->y, a->width, a->height});
    }
    return quads;
}

}  // namespace hh
