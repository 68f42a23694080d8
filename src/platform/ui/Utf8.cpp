/*
 * Converts between UTF-8 bytes and code points. Each decoding step moves the index on by at least
 * one byte, even on malformed input, so DecodeUtf8's loop ends. Values that are not valid code
 * points become kReplacementChar in both directions.
 */
#include "platform/ui/Utf8.h"

namespace hh {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

char32_t DecodeUtf8At(std::string_view s, size_t& i) {
    const unsigned char c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    int len;
    char32_t cp, minimum;
    if ((c0 & 0xE0) == 0xC0) {
        // The lead byte's low bits are the top of the value; `minimum` is the smallest code point
        // that needs this length.
        len = 2, cp = c0 & 0x1F, minimum = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        len = 3, cp = c0 & 0x0F, minimum = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        len = 4, cp = c0 & 0x07, minimum = 0x10000;
    } else {
        ++i;  // a continuation byte or 0xF8..0xFF cannot start a character
        return kReplacementChar;
    }
    size_t j = i + 1;
    for (int k = 1; k < len; ++k, ++j) {
        if (j >= s.size() || !isContinuation(static_cast<unsigned char>(s[j]))) {
            i = j;  // resume at the byte that broke the sequence
            return kReplacementChar;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    // The bytes C0 AF give 0x2F, below the two-byte minimum of 0x80, so they are refused as
    // overlong.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    return cp;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(DecodeUtf8At(s, i));
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 2 and 0x2C, giving the bytes E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace hh
