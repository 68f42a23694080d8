/*
 * Checks the way from bytes to drawn text: UTF-8 decoding, layout into lines inside a box, and
 * packing glyphs into an atlas. LayoutText yields glyphs that carry their code point and line;
 * BuildTextQuads turns those into quads that point into a GlyphAtlas. The last two tests go
 * through the Text and TextMesh components instead and check their scaling and centring. Apart
 * from the UTF-8 test, all of them measure with a real font and skip when it is absent.
 */
#include "UiFixture.h"

namespace hh::test {
namespace {

// The interface font comes from the system (fonts-wqy-microhei); without it these tests skip.
const Font* InterfaceFont() {
    // Called on each request, because any test may be the first or the only one to run.
    FontLibrary::EnsureDefaults();
    return FontLibrary::Get(FontLibrary::English);
}
// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. It also declares font in the test's scope, so use it once per test, as a
// statement of its own.
#define REQUIRE_FONT()                                                                                  \
    const Font* font = InterfaceFont();                                                                 \
    if (!font) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed (Debian package fonts-wqy-microhei)"

// Turns the code points back into text, so that a failed comparison prints the missing characters
// themselves.
std::string Utf8Of(const std::vector<char32_t>& cps) {
    std::string s;
    for (char32_t c : cps) s += EncodeUtf8(c);
    return s;
}

TEST(Utf8, decodes_well_formed_text_and_turns_each_malformed_sequence_into_one_replacement) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // What counts is how many bytes one replacement swallows. In "\xE6\x88z" the lead byte and its
    // one continuation become a single U+FFFD and the z survives; "\xC0\xAF" also gives one, not
    // two. In the last case the literal is split because the a would otherwise be read as part of
    // the hex escape.
    const Case cases[] = {
        {"ascii", "Hi", U"Hi"},
        {"chinese and japanese", "我が", U"我が"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE6\x88", U"a\uFFFD"},
        {"truncated before ascii", "\xE6\x88z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead byte", "\xFF" "a", U"\uFFFDa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
    }
    EXPECT_EQ(EncodeUtf8(U'我'), "我");
}

TEST(Text, each_of_the_games_chinese_and_japanese_lines_lays_out_with_no_missing_glyph) {
    REQUIRE_FONT();
    const char* lines[] = {"我需要一个", "が必要だ", "悪いネズミが君のを盗んだんだ"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Utf8Of(font->MissingGlyphs(line)), "");
        TextLayoutSettings s;
        // Wide enough for one line: the longest text has 14 characters, about 14 * 32 = 448
        // pixels.
        s.rect = {0, 0, 2000, 100};
        s.pixelEm = 32;
        const TextLayout l = LayoutText(*font, line, s);
        EXPECT_TRUE(l.missing.empty());
        EXPECT_EQ(l.glyphs.size(), DecodeUtf8(line).size());
        EXPECT_EQ(l.lineCount, 1);
        // Glyph 0 is the font's own "not defined" box, so a character that is laid out but unknown
        // shows up here.
        for (const LaidGlyph& g : l.glyphs) EXPECT_NE(g.glyph, 0);
    }
}

TEST(Text, missing_glyphs_are_reported_each_once) {
    REQUIRE_FONT();
    // Private-use code points in plane 15 are in no ordinary font.
    const std::string text = "A\U000F0001B\U000F0001\U000F0002";
    // U+F0001 stands twice in the text and is listed once, in the order of first appearance.
    EXPECT_EQ(font->MissingGlyphs(text), (std::vector<char32_t>{0xF0001, 0xF0002}));
    EXPECT_EQ(LayoutText(*font, text, {}).missing.size(), 2u);
}

TEST(Text, english_wraps_at_spaces_inside_the_width) {
    REQUIRE_FONT();
    TextLayoutSettings s;
    s.rect = {0, 0, 200, 400};
    s.pixelEm = 20;
    const std::string text = "The front door is locked with a padlock and two planks";
    const TextLayout l = LayoutText(*font, text, s);
    // On a single line the checks below would say nothing about wrapping.
    ASSERT_GT(l.lineCount, 1);
    EXPECT_LE(l.bounds.width, 200.0f);
    // Lines joined by single spaces give the sentence back: no word split, no space lost or doubled.
    std::vector<std::string> lines(size_t(l.lineCount));
    // The space at which a line breaks gets no glyph in either line, while spaces inside a line
    // do. Joining with one space therefore has to restore the sentence exactly.
    for (const LaidGlyph& g : l.glyphs) lines[size_t(g.line)] += EncodeUtf8(g.codepoint);
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text);
}

TEST(Text, chinese_and_japanese_wrap_between_characters_but_never_before_closing_punctuation) {
    REQUIRE_FONT();
    TextLayoutSettings s;
    s.pixelEm = 20;
    // This copy serves only to count code points. It must stay the same text as the UTF-8 literal
    // passed to LayoutText.
    const std::u32string text = U"悪いネズミが君のを盗んだんだ。";
    // A box a little over seven ems wide: the line would break right before "。" and must not.
    s.rect = {0, 0, 20 * 7.5f, 400};
    // Seven characters of 20 pixels fit into 150, so 15 characters would fall as 7, 7 and a lone
    // "。". The width check further down rules out the other escape, letting the mark hang outside
    // the box.
    const TextLayout l = LayoutText(*font, "悪いネズミが君のを盗んだんだ。", s);
    ASSERT_GE(l.lineCount, 2);
    for (size_t i = 1; i < l.glyphs.size(); ++i) {
        // A change of line number between neighbours marks glyph i as the first of its line.
        if (l.glyphs[i].line != l.glyphs[i - 1].line) {
            EXPECT_NE(l.glyphs[i].codepoint, U'。');
        }
    }
    EXPECT_LE(l.bounds.width, s.rect.width);
    EXPECT_EQ(l.glyphs.size(), text.size());
}

TEST(Text, alignment_places_the_block_in_its_box) {
    REQUIRE_FONT();
    TextLayoutSettings s;
    s.rect = {100, 100, 400, 200};
    s.pixelEm = 24;
    struct Case {
        TextAnchor anchor;
        float expectX, expectY;  // the bounds' left and bottom, -1: not checked
    };
    // The size of the text depends on the font, so it is measured first and the expected corners
    // are worked out from it. The box spans 100..500 by 100..300 with y upwards, so text at the
    // top has its bottom at 300 - h.
    const TextLayout left = LayoutText(*font, "Day 1", s);
    const float w = left.bounds.width, h = left.bounds.height;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 300 - h},
        {TextAnchor::MiddleCenter, 100 + (400 - w) / 2, 100 + (200 - h) / 2},
        {TextAnchor::LowerRight, 500 - w, 100},
    };
    for (const Case& c : cases) {
        s.anchor = c.anchor;
        const TextLayout l = LayoutText(*font, "Day 1", s);
        EXPECT_NEAR(l.bounds.x, c.expectX, 0.01);
        EXPECT_NEAR(l.bounds.y, c.expectY, 0.01);
    }
    EXPECT_EQ(LayoutText(*font, "a\nb\n", s).lineCount, 3) << "an explicit break starts a line, also at the end";
    // Empty text has no line at all, unlike text that ends in a break.
    EXPECT_EQ(LayoutText(*font, "", s).lineCount, 0);
}

TEST(Text, the_atlas_packs_each_glyph_once_and_the_quads_sit_on_the_layout) {
    REQUIRE_FONT();
    GlyphAtlas atlas(256, 64, 1024);
    TextLayoutSettings s;
    s.pixelEm = 32;
    s.rect = {0, 0, 1000, 100};
    const TextLayout l = LayoutText(*font, "我需要 我需要", s);
    // The size passed here equals the layout's pixelEm. Seven glyphs are laid out, but the
    // repeated ideographs share their places in the atlas.
    const auto quads = BuildTextQuads(l, *font, atlas, 32);
    EXPECT_EQ(quads.size(), 6u) << "the space draws nothing";
    EXPECT_EQ(atlas.glyphCount(), 4u) << "three ideographs and the space";
    const uint64_t v = atlas.version();
    BuildTextQuads(l, *font, atlas, 32);
    EXPECT_EQ(atlas.version(), v) << "nothing new to pack";
    for (const TextQuad& q : quads) {
        EXPECT_GT(q.rect.width, 0);
        // These two checks ask only for vertical overlap with the layout, not that the quad lies
        // inside its bounds.
        EXPECT_GE(q.rect.yMax(), l.bounds.y);
        EXPECT_LE(q.rect.y, l.bounds.yMax());
        EXPECT_LE(q.atlasX + q.atlasWidth, atlas.width());
        EXPECT_LE(q.atlasY + q.atlasHeight, atlas.height());
    }
    // Some coverage landed in the bitmap where the first glyph went.
    const TextQuad& q = quads[0];
    // A sum of 0 would mean that a place was reserved but nothing was drawn into it. The bitmap is
    // stored row by row, hence y * width + x.
    int ink = 0;
    for (int y = q.atlasY; y < q.atlasY + q.atlasHeight; ++y)
        for (int x = q.atlasX; x < q.atlasX + q.atlasWidth; ++x) ink += atlas.pixels()[size_t(y * atlas.width() + x)];
    EXPECT_GT(ink, 0);
}

TEST(Text, a_full_atlas_says_so_instead_of_overwriting_glyphs) {
    REQUIRE_FONT();
    // Forty ideographs at 24 pixels an em need far more room than this atlas gets.
    GlyphAtlas atlas(64, 16, 32);
    // The setting is global, so it is switched back right after the loop and does not carry over
    // into later tests.
    Log::SetQuiet(true);
    int drawn = 0;
    for (char32_t c = U'一'; c < U'一' + 40; ++c)
        if (atlas.Get(*font, font->GlyphIndex(c), 24)) ++drawn;
    Log::SetQuiet(false);
    EXPECT_TRUE(atlas.full());
    EXPECT_LT(drawn, 40);
    // Clearing has to make the atlas usable again, not just reset the flag: the first glyph must
    // find a place once more.
    atlas.Clear();
    EXPECT_FALSE(atlas.full());
    EXPECT_NE(atlas.Get(*font, font->GlyphIndex(U'一'), 24), nullptr);
}

class Labels : public UiFixture {};

TEST_F(Labels, an_interface_label_lays_out_in_its_rectangle_at_the_canvas_scale) {
    REQUIRE_FONT();
    Input::setScreenSize({2560, 1440});  // twice the reference: twice the pixels
    auto* t = Element<Text>("UI_NeedText", nullptr, {0, 0, 300, 50});
    t->Set(FontLibrary::Chinese, "我需要一个");
    t->fontSize = 20;
    t->alignment = TextAnchor::MiddleCenter;
    const TextLayout l = t->Layout();
    // Font size 20 times the canvas scale of 2. The label's 300 by 50 box becomes 600 by 100
    // pixels, which puts its centre at (300, 50).
    EXPECT_FLOAT_EQ(l.pixelEm, 40);
    EXPECT_NEAR(l.bounds.center().x, 300, 0.5);
    EXPECT_NEAR(l.bounds.center().y, 50, 0.5);
    EXPECT_TRUE(t->MissingGlyphs().empty());
    GlyphAtlas atlas;
    EXPECT_EQ(t->BuildQuads(atlas).size(), 5u);
}

TEST_F(Labels, a_text_mesh_lays_out_around_its_origin_in_local_units) {
    REQUIRE_FONT();
    GameObject* o = scene->CreateObject("FPS");
    auto* m = o->AddComponent<TextMesh>();
    m->Set(FontLibrary::Japanese, "が必要だ");
    m->characterSize = 0.1f;
    m->fontSize = 20;  // an em of 0.2 units
    m->anchor = TextAnchor::MiddleCenter;
    const TextLayout l = m->Layout();
    // For a text mesh pixelEm is in local units, not in pixels. There is no box either, so the
    // anchor places the block around the origin.
    EXPECT_FLOAT_EQ(l.pixelEm, 0.2f);
    EXPECT_NEAR(l.bounds.center().x, 0, 1e-4);
    EXPECT_NEAR(l.bounds.center().y, 0, 1e-4);
    EXPECT_NEAR(l.bounds.width, 0.8f, 0.05f);  // four full-width characters
}

}  // namespace
}  // namespace hh::test
