// Where the interface font comes from, and what stands in when it is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"

namespace hh {
namespace {

TEST(FontLibrary, a_missing_interface_font_gives_way_to_a_system_font_and_the_log_names_it) {
    // This and the next two settings close the ways to the interface font, so loading has to fall
    // back on a font of the system.
    unsetenv("HH_FONT");
    setenv("HH_ASSETS", ::testing::TempDir().c_str(), 1);  // holds no fonts folder
    FontLibrary::SetInstalledFontPath(::testing::TempDir() + "/no-such-font.ttc");
    // Drops fonts loaded earlier, which could otherwise satisfy the lookups.
    FontLibrary::Clear();
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });

    std::string error;
    const bool loaded = FontLibrary::LoadDefaults(error);
    // Removed before the first ASSERT, which may return early and would leave a sink pointing at
    // the local warnings.
    Log::SetSink(nullptr);
    ASSERT_TRUE(loaded) << error;
    const Font* font = FontLibrary::Get(FontLibrary::English);
    ASSERT_NE(font, nullptr);
    // The same pointer is expected, so one fallback font serves all three languages.
    EXPECT_EQ(FontLibrary::Get(FontLibrary::Chinese), font);
    EXPECT_EQ(FontLibrary::Get(FontLibrary::Japanese), font);
    EXPECT_TRUE(font->HasGlyph(U'A')) << font->name();
    ASSERT_EQ(warnings.size(), 1u);
    // Keeps what stands before the last '#' of the font's name, or the whole name when there is
    // none.
    const std::string file = font->name().substr(0, font->name().rfind('#'));
    EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0] << " does not name " << file;

    FontLibrary::Clear();
    FontLibrary::SetInstalledFontPath("");
}

}  // namespace
}  // namespace hh
