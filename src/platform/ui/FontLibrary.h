// The game's three font slots, indexed like the language key "Lan":
// 0 English, 1 Chinese, 2 Japanese. Labels name a slot (`Text::font`), so a
// component that keeps three fonts per language keeps three slot numbers.
//
// By default every slot holds WenQuanYi Micro Hei, which covers all three.
// When it is not installed, the system's own font for the interface's
// languages (asked of fontconfig) stands in, and the log says which one.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"

namespace hh {

/// A font slot number: 0 English, 1 Chinese, 2 Japanese.
using FontId = int;

class FontLibrary {
public:
    static constexpr int kSlots = 3;
    static constexpr FontId English = 0, Chinese = 1, Japanese = 2;

    /// The font in a slot; null for an empty or unknown slot.
    static const Font* Get(FontId id);
    static void Set(FontId id, std::shared_ptr<const Font> font);
    /// Empties every slot.
    static void Clear();

    /// Where the default font is: $HH_FONT, then $HH_ASSETS/fonts/wqy-microhei.ttc, then the
    /// system copy from fonts-wqy-microhei. Empty when none exists.
    static std::string FindDefaultFontPath();
    /// Where fonts-wqy-microhei installs the font; empty restores that place (tests move it).
    static void SetInstalledFontPath(const std::string& path);
    /// Puts the default font in every empty slot; when it cannot be found or read, the first
    /// system font fontconfig offers for Chinese and Japanese that can be read, with a warning
    /// that names it. False (with the reason logged and in `error`) when there is no font at
    /// all; slots already filled stay as they are.
    static bool LoadDefaults(std::string& error);
    /// LoadDefaults when a slot is empty; after one failure it stops trying (and logging).
    static bool EnsureDefaults();
};

}  // namespace hh
