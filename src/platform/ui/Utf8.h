// UTF-8 text to Unicode code points, for laying out labels.
//
// The decoder never reads past the end and never fails: a malformed
// sequence (a stray continuation byte, a truncated or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) becomes one U+FFFD and decoding
// resumes at the next byte that could start a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes one code point starting at `i` and moves `i` past it. `i` must be < s.size().
char32_t DecodeUtf8At(std::string_view s, size_t& i);
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(char32_t cp);

}  // namespace hh
