#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/DataFolder.h"
#include "platform/store/StoreTestSupport.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// An installed copy (usr/bin beside usr/share/hushhouse, which has the house but no
// streaming folder), an assets/ folder above both, a build tree below it, and a
// folder named by HH_ASSETS that has only a streaming folder.
struct Tree {
    ScratchFolder root;
    Tree() {
        for (const char* d : {"usr/bin", "usr/share/hushhouse/house", "assets/house", "assets/streaming",
                              "build/tests/content", "named/streaming"})
            fs::create_directories(root / d);
        test::WriteBytes(root / "usr/share/hushhouse/house/layout.json", "{}");
        test::WriteBytes(root / "assets/house/layout.json", "{}");
    }
};

TEST(DataFolder, the_installed_copy_comes_before_every_assets_folder_up_to_the_root) {
    Tree t;
    const auto c = DataFolder::Candidates(t.root / "usr/bin", "");
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0], t.root / "usr/share/hushhouse");
    EXPECT_EQ(c[1], t.root / "usr/bin/assets");
    EXPECT_EQ(c[2], t.root / "usr/assets");
    EXPECT_EQ(c[3], t.root / "assets");
    EXPECT_EQ(c.back(), "/assets");
    EXPECT_EQ(DataFolder::Candidates(t.root / "usr/bin", t.root / "named").front(), t.root / "named");
    EXPECT_EQ(DataFolder::Candidates("", "").size(), 0u);
}

TEST(DataFolder, each_entry_comes_from_the_first_folder_that_has_it) {
    Tree t;
    struct Case {
        const char* program;
        const char* named;
        const char* entry;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"usr/bin", "", "house/layout.json", t.root / "usr/share/hushhouse/house/layout.json"},
        {"usr/bin", "", "streaming", t.root / "assets/streaming"},
        {"build/tests/content", "", "house/layout.json", t.root / "assets/house/layout.json"},
        {"usr/bin", "named", "streaming", t.root / "named/streaming"},
        {"usr/bin", "named", "house/layout.json", t.root / "usr/share/hushhouse/house/layout.json"},
        // Found nowhere: the first place is named, so a message points somewhere sensible.
        {"usr/bin", "", "fonts/none.ttc", t.root / "usr/share/hushhouse/fonts/none.ttc"},
        {"usr/bin", "named", "fonts/none.ttc", t.root / "named/fonts/none.ttc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.named + " " + c.entry);
        const std::string named = *c.named ? t.root / c.named : std::string();
        EXPECT_EQ(DataFolder::FindIn(DataFolder::Candidates(t.root / c.program, named), c.entry), c.expected);
    }
    EXPECT_EQ(DataFolder::FindIn({}, "streaming"), "assets/streaming");
}

}  // namespace
}  // namespace hh
