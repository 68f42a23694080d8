#include "platform/store/Utf8.h"

#include <cstdint>

namespace hh {

namespace {

enum class Step { Ok, Invalid, Incomplete };

struct Decoded {
    Step step;
    char32_t cp;
    // Bytes consumed: the whole character, or the maximal ill-formed subpart
    // that one U+FFFD replaces.
    std::size_t length;
};

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Reads one character at `pos`. The allowed range of the second byte depends on
// the lead byte; checking it there rejects overlongs, surrogates and values past
// U+10FFFF without decoding first.
Decoded DecodeOne(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return {Step::Ok, b0, 1};

    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return {Step::Invalid, kReplacementChar, 1};
    }

    std::size_t i = pos + 1;
    for (int k = 0; k < need; ++k, ++i) {
        if (i >= s.size()) return {Step::Incomplete, kReplacementChar, i - pos};
        const auto b = static_cast<unsigned char>(s[i]);
        const bool inRange = k == 0 ? (b >= lo && b <= hi) : IsContinuation(b);
        if (!inRange) return {Step::Invalid, kReplacementChar, i - pos};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {Step::Ok, cp, static_cast<std::size_t>(need) + 1};
}

template <typename Sink>
void Walk(std::string_view s, bool truncatedAtCap, Sink&& sink) {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const Decoded d = DecodeOne(s, pos);
        if (d.step == Step::Incomplete && truncatedAtCap) return;  // cut by the cap: drop it
        sink(d, s.substr(pos, d.length));
        pos += d.length;
    }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Copies well-formed runs whole: text is nearly always valid, and a byte at a
// time would make a capped 64 KiB read several times slower.
std::string SanitizeUtf8(std::string_view bytes, bool truncatedAtCap) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t runStart = 0, pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const Decoded d = DecodeOne(bytes, pos);
        if (d.step != Step::Ok) {
            out.append(bytes.substr(runStart, pos - runStart));
            if (!(d.step == Step::Incomplete && truncatedAtCap)) AppendUtf8(out, kReplacementChar);
            runStart = pos + d.length;
        }
        pos += d.length;
    }
    out.append(bytes.substr(runStart));
    return out;
}

std::u32string DecodeUtf8(std::string_view bytes, bool truncatedAtCap) {
    std::u32string out;
    out.reserve(bytes.size());
    Walk(bytes, truncatedAtCap, [&](const Decoded& d, std::string_view) { out += d.cp; });
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded d = DecodeOne(bytes, pos);
        if (d.step != Step::Ok) return false;
        pos += d.length;
    }
    return true;
}

}  // namespace hh
