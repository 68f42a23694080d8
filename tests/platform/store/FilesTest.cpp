/*
 * Checks reading and writing whole files, then the same through names kept under one streaming
 * folder, using real files in a scratch folder. Input is mostly planted with the test helpers
 * rather than with the code under test, so a reading fault cannot be hidden by a matching writing
 * fault. The StreamingAssets tests share one static path: each sets it first and empties it at the
 * end, so no later test inherits a scratch folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/Files.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/store/Utf8.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Files, a_character_straddling_the_read_cap_is_dropped_whole) {
    ScratchFolder folder;
    // "日" is three bytes; put its first one, two, then all three inside the cap.
    for (size_t inside = 1; inside <= 3; ++inside) {
        SCOPED_TRACE(inside);
        // The filler ends so that exactly `inside` bytes of the character fit under the cap. With
        // inside = 1 the cap falls after its first byte and only the filler may come back; with
        // inside = 3 the character fits whole and just "tail" is cut.
        const std::string head(kDefaultReadCap - inside, 'a');
        test::WriteBytes(folder / "big.txt", head + "日" + "tail");
        const auto text = Files::ReadAllText(folder / "big.txt");
        ASSERT_TRUE(text);
        EXPECT_TRUE(IsValidUtf8(*text));
        EXPECT_EQ(*text, inside == 3 ? head + "日" : head);
    }
    // A four-byte character cut by a small cap.
    test::WriteBytes(folder / "emoji.txt", "ab😀cd");
    // "ab" takes bytes 1 and 2 and the emoji bytes 3 to 6. A cap of 4 holds half of it, so it
    // goes; a cap of 6 ends right after it.
    EXPECT_EQ(Files::ReadAllText(folder / "emoji.txt", 4), "ab");
    EXPECT_EQ(Files::ReadAllText(folder / "emoji.txt", 6), "ab😀");
}

TEST(Files, text_is_decoded_safely_and_a_leading_byte_order_mark_is_dropped) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t cap;
        std::string text;
    };
    // Bytes lost to the cap vanish silently, while bytes that are bad in the file itself become
    // U+FFFD. FF, C0 and 80 give one mark each, but E6 97, the valid start of a character, gives
    // one for both. Literals are split after \xBF where a hex digit such as "a" follows, since the
    // escape would otherwise swallow it.
    const std::vector<Case> cases = {
        {"byte-order mark", "\xEF\xBB\xBF{\"CustomKey\": true}", kDefaultReadCap, "{\"CustomKey\": true}"},
        {"only the leading one",
         "\xEF\xBB\xBF"
         "a\xEF\xBB\xBF",
         kDefaultReadCap, "a\xEF\xBB\xBF"},
        {"a mark cut by the cap",
         "\xEF\xBB\xBF"
         "abc",
         2, ""},
        {"invalid bytes", "ok\xFF\xC0\x80!", kDefaultReadCap, "ok" + R + R + R + "!"},
        {"a file that itself ends mid-character", "ab\xE6\x97", kDefaultReadCap, "ab" + R},
        {"a file exactly the size of the cap", "abc", 3, "abc"},
        {"an empty file", "", kDefaultReadCap, ""},
        {"a cap of zero", "abc", 0, ""},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        test::WriteBytes(folder / "f.txt", c.bytes);
        EXPECT_EQ(Files::ReadAllText(folder / "f.txt", c.cap), c.text) << c.what;
    }
}

TEST(Files, bytes_are_read_as_they_are_up_to_the_cap) {
    ScratchFolder folder;
    std::string bytes;
    // The cast wraps after 255, so the 300 bytes hold each byte value at least once, NUL and
    // invalid UTF-8 included. Any decoding or stopping at NUL would show in the comparison.
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i);
    test::WriteBytes(folder / "b.bin", bytes);
    const auto all = Files::ReadAllBytes(folder / "b.bin");
    ASSERT_TRUE(all);
    EXPECT_EQ(std::string(all->begin(), all->end()), bytes);
    const auto some = Files::ReadAllBytes(folder / "b.bin", 10);
    ASSERT_TRUE(some);
    EXPECT_EQ(std::string(some->begin(), some->end()), bytes.substr(0, 10));
}

TEST(Files, reading_what_is_not_a_regular_file_fails_with_the_reason_and_never_blocks) {
    ScratchFolder folder;
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here instead of failing it.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder / "dir");
    for (const std::string& path : {folder / "missing", folder / "dir", folder / "pipe"}) {
        std::string error;
        EXPECT_FALSE(Files::ReadAllText(path, kDefaultReadCap, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(Files::ReadAllBytes(path)) << path;
        EXPECT_FALSE(Files::FileExists(path)) << path;
    }
}

TEST(Files, writing_replaces_the_whole_file_keeps_its_permissions_and_leaves_nothing_behind) {
    ScratchFolder folder;
    const std::string path = folder / "GameKeyManager";
    ASSERT_TRUE(Files::WriteAllText(path, "a long first version of the file"));
    // The mode is narrowed between the two writes, so a replacement file created with the usual
    // wider permissions would be noticed. The second text is shorter than the first, so a leftover
    // tail would show too.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(Files::WriteAllText(path, "short", &error)) << error;
    EXPECT_EQ(test::ReadBytes(path), "short");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
    // An exact listing also catches a temporary file left beside the target.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"GameKeyManager"});
    EXPECT_TRUE(Files::FileExists(path));
}

TEST(Files, a_write_that_cannot_happen_fails_with_the_reason_and_changes_nothing) {
    ScratchFolder folder;
    fs::create_directory(folder / "dir");
    for (const std::string& path : {folder / "no/such/folder/file", folder / "dir", folder / "dir/"}) {
        std::string error;
        EXPECT_FALSE(Files::WriteAllText(path, "x", &error)) << path;
        EXPECT_FALSE(error.empty());
    }
    // Still just "dir": the missing parents of the first path were not created on the way to
    // failing.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"dir"});
    EXPECT_TRUE(fs::is_empty(folder / "dir"));
}

TEST(StreamingAssets, names_that_would_leave_the_folder_are_refused) {
    ScratchFolder folder;
    StreamingAssets::SetPath(folder.path());
    test::WriteBytes(folder / "..hidden", "fine");
    // A ".." component is refused wherever it stands, even in "a/..", which would only lead back
    // to the folder itself. The last name is built with its length, because without it the string
    // would end at the NUL and become the harmless "a".
    const std::vector<std::string> refused = {"../settings.db",      "/etc/passwd", "a/../../x", "..", "a/..", "",
                                              std::string("a\0b", 3)};
    for (const auto& name : refused) {
        std::string error;
        EXPECT_FALSE(StreamingAssets::Join(name, &error)) << name;
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        EXPECT_FALSE(StreamingAssets::ReadAllText(name)) << name;
        EXPECT_FALSE(StreamingAssets::WriteAllText(name, "x")) << name;
        EXPECT_FALSE(StreamingAssets::FileExists(name)) << name;
    }
    EXPECT_EQ(StreamingAssets::Join("GameKeyManager"), folder / "GameKeyManager");
    // Two dots inside a longer component are ordinary characters, as in "..hidden" above.
    EXPECT_EQ(StreamingAssets::Join("sub/a..b.json"), folder / "sub/a..b.json");
    EXPECT_EQ(StreamingAssets::ReadAllText("..hidden"), "fine");
    StreamingAssets::SetPath("");
}

TEST(StreamingAssets, the_folder_is_taken_from_hh_assets_first_and_files_are_read_and_written_there) {
    ScratchFolder folder;
    fs::create_directories(folder / "streaming");
    test::WriteBytes(folder / "streaming/GameKeyManager", "{\"CustomKey\": true}");
    {
        test::ScopedEnv assets("HH_ASSETS", folder.path().c_str());
        StreamingAssets::SetPath("");
        // With the set path emptied, the folder comes from HH_ASSETS with "streaming" added. The
        // expected side is made canonical because the scratch folder may itself be reached through
        // a symbolic link.
        EXPECT_EQ(StreamingAssets::Path(), fs::canonical(folder / "streaming").string());
        EXPECT_EQ(StreamingAssets::ReadAllText("GameKeyManager"), "{\"CustomKey\": true}");
        EXPECT_TRUE(StreamingAssets::WriteAllText("Written", "text"));
        EXPECT_EQ(test::ReadBytes(folder / "streaming/Written"), "text");
        // The cap counts bytes: 2 of the 4 in "text".
        const auto bytes = StreamingAssets::ReadAllBytes("Written", 2);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), 2u);
    }
    {
        // A folder without "streaming" in it is passed over for the places
        // beside the program; when none exists the first is named anyway.
        test::ScopedEnv assets("HH_ASSETS", (folder / "nowhere").c_str());
        // Emptied again so that the folder found in the block above cannot answer for this one.
        StreamingAssets::SetPath("");
        EXPECT_NE(StreamingAssets::Path(), fs::canonical(folder / "streaming").string());
    }
    StreamingAssets::SetPath("");
}

}  // namespace
}  // namespace hh
