// UTF-8 for text that comes from outside: files, the key-binding file, labels.
//
// Everything here turns arbitrary bytes into well-formed UTF-8 (or code points)
// and never fails: each maximal ill-formed subsequence becomes one U+FFFD, the
// way text editors and the Unicode standard's recommended practice do it.
// Ill-formed means: a stray continuation byte, a lead byte without enough
// continuation bytes, an overlong form (C0 80 for NUL), a surrogate (U+D800 to
// U+DFFF, encoded ED A0..BF xx) or a value above U+10FFFF. NUL bytes are
// well-formed and kept.
#pragma once

#include <string>
#include <string_view>

namespace hh {

/// The replacement character that stands for bytes that were not UTF-8.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

/// Returns `bytes` as well-formed UTF-8. When `truncatedAtCap` is true the bytes
/// were cut at a size limit, so an incomplete character at the very end is
/// dropped rather than replaced (it was cut, not broken); otherwise it becomes
/// U+FFFD like any other ill-formed sequence. A leading byte-order mark is kept:
/// only the file readers drop it.
std::string SanitizeUtf8(std::string_view bytes, bool truncatedAtCap = false);

/// Decodes `bytes` into code points, with the same replacement and end rules
/// as SanitizeUtf8. The font code shapes text from these.
std::u32string DecodeUtf8(std::string_view bytes, bool truncatedAtCap = false);

/// Appends the UTF-8 form of `cp`; a surrogate or a value above U+10FFFF is
/// appended as U+FFFD, so the result is always well-formed.
void AppendUtf8(std::string& out, char32_t cp);

/// True when `bytes` is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace hh
