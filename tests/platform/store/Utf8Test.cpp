/*
 * Checks how broken UTF-8 is repaired, first with hand-written byte sequences and then with random
 * ones. SanitizeUtf8 is the centre: its output has to satisfy IsValidUtf8, and DecodeUtf8 followed
 * by AppendUtf8 has to rebuild the same bytes. The optional second argument says that the text was
 * cut by a length cap, and then an unfinished last character is dropped instead of replaced. The
 * decoder and the sanitizer must therefore change together, or the random test fails.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/store/Utf8.h"

namespace hh {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, ill_formed_bytes_become_one_replacement_per_maximal_bad_run_and_good_text_is_kept) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // A run is as long as it could still begin a real character. E6 97 is a proper start, so it
    // gives one replacement; in E0 80 AF the 80 may not follow E0, so each of the three bytes
    // gives its own. Literals are split after some escapes because "\x80b" would be read as one
    // longer hex number.
    const std::vector<Case> cases = {
        {"ascii", "GameKeyManager", "GameKeyManager"},
        {"two, three and four byte characters", "é 日本 😀", "é 日本 😀"},
        {"a NUL byte is text", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a" + R + "b"},
        {"bytes that never start a character", "\xFF\xFE", R + R},
        {"an overlong NUL", "\xC0\x80", R + R},
        {"an overlong slash", "\xE0\x80\xAF", R + R + R},
        {"a surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"a character missing its last byte, mid-text",
         "\xE6\x97"
         "a",
         R + "a"},
        {"a character missing its last byte, at the end", "ab\xE6\x97", "ab" + R},
        {"a lead byte followed by another lead byte", "\xC3\xC3\xA9", R + "é"},
        {"the largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a byte-order mark is kept here", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.what;
        EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(c.in))) << c.what;
    }
}

TEST(Utf8, only_a_character_cut_at_the_very_end_by_the_cap_is_dropped) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The head of a cut character has to be a possible start. E6 97 qualifies and vanishes, but A0
    // may not follow ED, so that pair is two broken bytes even at the end.
    const std::vector<Case> cases = {
        {"ab\xE6\x97", "ab"},
        {"ab\xE6", "ab"},
        {"\xF0\x9F\x98", ""},
        {"x\xC3", "x"},
        {"\xE6\x97"
         "a",
         R + "a"},               // cut mid-text is broken, not cut
        {"\xFF\xE6", R},         // broken, then cut
        {"\xE6\x97\xA5", "日"},  // complete
        {"\xED\xA0", R + R},     // a surrogate start is never the head of a cut character
    };
    // PrintToString escapes the raw bytes, so a failure message stays readable.
    for (const Case& c : cases) EXPECT_EQ(SanitizeUtf8(c.in, true), c.out) << testing::PrintToString(c.in);
}

TEST(Utf8, decoding_gives_code_points_with_the_same_replacements) {
    EXPECT_EQ(DecodeUtf8("aé日😀\xFF"), (std::u32string{U'a', U'\u00E9', U'\u65E5', U'\U0001F600', kReplacementChar}));
    EXPECT_EQ(DecodeUtf8("日\xE6\x97", true), std::u32string{U'\u65E5'});
    EXPECT_EQ(DecodeUtf8("日\xE6\x97", false), (std::u32string{U'\u65E5', kReplacementChar}));
}

// Any bytes at all: the result is well-formed, decoding agrees with it, and
// well-formed text passes through unchanged.
TEST(Utf8, random_bytes_always_come_out_well_formed_and_decoding_agrees) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(rng() % 24, '\0');
        for (char& b : bytes) {
            // Favour the bytes where UTF-8 goes wrong.
            const unsigned pick = rng() % 4;
            // A quarter of the bytes are ASCII, a quarter are continuation bytes and half lie in
            // C0 to FF, so broken sequences are frequent.
            b = static_cast<char>(pick == 0 ? rng() % 0x80 : (pick == 1 ? 0x80 + rng() % 0x40 : 0xC0 + rng() % 0x40));
        }
        for (bool cut : {false, true}) {
            const std::string clean = SanitizeUtf8(bytes, cut);
            ASSERT_TRUE(IsValidUtf8(clean)) << testing::PrintToString(bytes);
            std::string reencoded;
            for (char32_t cp : DecodeUtf8(bytes, cut)) AppendUtf8(reencoded, cp);
            ASSERT_EQ(reencoded, clean) << testing::PrintToString(bytes);
            // Repaired text ends on a whole character, so a second pass has nothing to change.
            ASSERT_EQ(SanitizeUtf8(clean), clean);
        }
    }
    std::string every;
    // Takes every code point below 0x800, then each 97th to keep the string short. Surrogates met
    // on the way are encoded as the replacement, so the string is still well-formed.
    for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x800 ? 1 : 97)) AppendUtf8(every, cp);
    EXPECT_EQ(SanitizeUtf8(every), every);
}

TEST(Utf8, encoding_a_value_that_is_not_a_character_gives_the_replacement) {
    // Both ends of the surrogate range, the first value past U+10FFFF, and the largest 32-bit
    // value.
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string out;
        AppendUtf8(out, bad);
        EXPECT_EQ(out, R);
    }
}

}  // namespace
}  // namespace hh
