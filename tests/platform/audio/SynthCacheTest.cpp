/*
 * Exercises a cache that turns a name and a recipe into a shared clip: from memory if it is there,
 * else from a kept file when a folder is set, else by running the maker. Counting makers and the
 * cache's statistics show which of these happened. Reset drops the clips in memory and the
 * statistics but leaves the files, so it plays the part of a program restart. Folder, verify mode
 * and statistics are static, so the fixture puts them back around each test.
 */
#include "platform/audio/SynthCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hh::test {

namespace fs = std::filesystem;

namespace {

// A maker that counts how often it runs; its sound is a short decaying tone.
struct CountingMaker {
    int runs = 0;
    float hz = 440;
    // The returned function captures this object by pointer, so the CountingMaker has to outlive
    // each use of it.
    SynthCache::Maker maker() {
        return [this] {
            ++runs;
            auto b = Synth::Sine(0.05f, hz, 0.8f);
            Synth::Decay(b, 0.01f);
            return b;
        };
    }
};

// Gives an empty vector when the file cannot be opened.
std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so writing a shorter version leaves no tail of the old file behind.
void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

class SynthCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        messages.clear();
        // The sink captures the fixture, so TearDown must detach it before the fixture is
        // destroyed.
        Log::SetSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
        dir = (fs::path(::testing::TempDir()) / ("synth_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))).string();
        // The folder is named after the test. Files left by an earlier run would be loaded as kept
        // clips and throw off the run counts.
        fs::remove_all(dir);
        SynthCache::Reset();
        SynthCache::SetDirectory("");
    }
    void TearDown() override {
        SynthCache::SetDirectory("");
        SynthCache::SetVerify(false);
        SynthCache::Reset();
        Log::SetSink(nullptr);
        fs::remove_all(dir);
    }
    std::string dir;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(SynthCacheTest, a_recipe_is_synthesized_once_and_its_clip_shared) {
    CountingMaker m;
    AudioClipRef a = SynthCache::Clip("Bell", "bell/1", m.maker());
    AudioClipRef b = SynthCache::Clip("Bell", "bell/1", m.maker());
    EXPECT_EQ(m.runs, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "Bell");
    EXPECT_EQ(a->sampleCount(), Synth::Frames(0.05f));
    // Another recipe or another name is another clip.
    EXPECT_NE(SynthCache::Clip("Bell", "bell/2", m.maker()), a);
    EXPECT_NE(SynthCache::Clip("Gong", "bell/1", m.maker()), a);
    // Name and recipe together form the key: one run for the first pair, one for the new recipe
    // and one for the new name. Only the second request was answered from memory.
    EXPECT_EQ(m.runs, 3);
    EXPECT_EQ(SynthCache::stats().shared, 1);
    // Without a folder nothing reaches the disk.
    EXPECT_EQ(SynthCache::FileFor("Bell", "bell/1"), "");
}

TEST_F(SynthCacheTest, a_kept_clip_comes_back_from_disk_sample_for_sample) {
    SynthCache::SetDirectory(dir);
    CountingMaker m;
    // Out-of-range and broken samples are clamped before they are kept, as Synth::Clip does.
    SynthCache::Maker loud = [&] {
        // Runs the counting maker, then spoils three samples: one too high, one too low and one
        // that is not a number.
        auto b = m.maker()();
        b[3] = 2.5f, b[4] = -7, b[5] = std::numeric_limits<float>::quiet_NaN();
        return b;
    };
    // Takes a copy of the samples, to be compared with the reloaded clip after the Reset.
    std::vector<float> made = SynthCache::Clip("Bell", "bell/1", loud)->data();
    EXPECT_EQ(made[3], 1.0f);
    EXPECT_EQ(made[4], -1.0f);
    EXPECT_EQ(made[5], 0.0f);
    ASSERT_TRUE(fs::is_regular_file(SynthCache::FileFor("Bell", "bell/1")));

    SynthCache::Reset();  // a new start of the program
    AudioClipRef back = SynthCache::Clip("Bell", "bell/1", loud);
    // Still one run: the second request was served from the file. The comparison below is exact
    // because the samples were clamped before they were written.
    EXPECT_EQ(m.runs, 1);
    EXPECT_EQ(SynthCache::stats().loaded, 1);
    EXPECT_EQ(back->data(), made);
    EXPECT_EQ(back->name(), "Bell");
    EXPECT_EQ(back->frequency(), AudioClip::kRate);
}

TEST_F(SynthCacheTest, a_damaged_kept_file_is_never_played_but_made_again_and_rewritten) {
    SynthCache::SetDirectory(dir);
    CountingMaker bell, gong;
    gong.hz = 220;
    // Keeps the right samples, and below them the raw bytes of both files, as references for each
    // damage case.
    const std::vector<float> sound = SynthCache::Clip("Bell", "bell/1", bell.maker())->data();
    SynthCache::Clip("Gong", "gong/1", gong.maker());
    const std::string file = SynthCache::FileFor("Bell", "bell/1");
    const std::vector<char> good = readBytes(file);
    const std::vector<char> other = readBytes(SynthCache::FileFor("Gong", "gong/1"));
    // The damage cases index into the bytes directly, so the file must reach well beyond its
    // 32-byte header.
    ASSERT_GT(good.size(), 100u);

    // The header: magic (8 bytes), rate (4), key length (4), sample count (8), checksum (8).
    auto flip = [](size_t at) { return [at](std::vector<char>& b) { b[at] ^= 0x40; }; };
    // Flipping with XOR changes the byte whatever it held, so that damage is never a no-op. The
    // sample count starts at 8 + 4 + 4 = 16; byte 16 + 7 is its last, the most significant one in
    // little-endian order, and 0x7f there claims a count far larger than the file. The last case
    // is a well-formed file that belongs to another key.
    const struct {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(10); }},
        {"one sample changed", flip(good.size() - 8)},
        {"magic changed", flip(0)},
        {"rate changed", flip(8)},
        {"sample count grown", [](std::vector<char>& b) { b[16 + 7] = 0x7f; }},
        {"longer than it says", [](std::vector<char>& b) { b.insert(b.end(), 64, 0); }},
        {"another recipe's file", [&](std::vector<char>& b) { b = other; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so the faults do not add up.
        std::vector<char> bytes = good;
        c.damage(bytes);
        writeBytes(file, bytes);
        // Without this the clip would come from memory and the damaged file would never be opened.
        // It also restarts the statistics, so one rejection is expected in each round.
        SynthCache::Reset();
        bell.runs = 0;
        EXPECT_EQ(SynthCache::Clip("Bell", "bell/1", bell.maker())->data(), sound);
        EXPECT_EQ(bell.runs, 1);
        EXPECT_EQ(SynthCache::stats().rejected, 1);
        // Repair must give back the same bytes, so the file format may not contain anything that
        // varies between writes, such as a time.
        EXPECT_EQ(readBytes(file), good);  // rewritten whole
    }
    // A folder where the file should be is not a clip either; the sound is still made.
    fs::remove(file);
    fs::create_directory(file);
    SynthCache::Reset();
    EXPECT_EQ(SynthCache::Clip("Bell", "bell/1", bell.maker())->data(), sound);
}

TEST_F(SynthCacheTest, a_folder_that_cannot_be_written_costs_only_a_warning) {
    // A file stands where the folder should be.
    fs::create_directories(dir);
    const std::string blocked = (fs::path(dir) / "plain-file").string();
    writeBytes(blocked, {'x'});
    // A path below a plain file cannot be created by any user, whereas a folder with its write
    // permission removed would still let a privileged test run through.
    SynthCache::SetDirectory((fs::path(blocked) / "sounds").string());
    CountingMaker m;
    // Two different recipes, so both are synthesized and both fail to be kept, which shows that
    // the warning is not repeated.
    for (const char* recipe : {"a/1", "b/1"}) EXPECT_EQ(SynthCache::Clip("Bell", recipe, m.maker())->sampleCount(), Synth::Frames(0.05f));
    EXPECT_EQ(m.runs, 2);
    ASSERT_EQ(messages.size(), 1u);  // once, not per sound
    EXPECT_NE(messages[0].find("cannot keep synthesized sounds"), std::string::npos);
}

TEST_F(SynthCacheTest, verify_mode_catches_two_sounds_under_one_recipe_and_stale_kept_files) {
    SynthCache::SetDirectory(dir);
    SynthCache::SetVerify(true);
    CountingMaker low, high;
    low.hz = 200, high.hz = 900;
    SynthCache::Clip("Step", "step/1", low.maker());
    // The clip is already in memory, yet in verify mode the sound is made again to be compared
    // with it.
    SynthCache::Clip("Step", "step/1", low.maker());  // the same sound again: fine
    EXPECT_EQ(SynthCache::stats().mismatched, 0);
    SynthCache::Clip("Step", "step/1", high.maker());  // another sound, same recipe
    EXPECT_EQ(SynthCache::stats().mismatched, 1);
    // The maker changed but the kept file still has the old sound.
    SynthCache::Reset();
    // Memory is empty but the file still holds the low sound. It is loaded and then compared with
    // what the high maker produces. The statistics restarted at Reset, so this mismatch is a new
    // one.
    SynthCache::Clip("Step", "step/1", high.maker());
    EXPECT_EQ(SynthCache::stats().loaded, 1);
    EXPECT_EQ(SynthCache::stats().mismatched, 1);
}

TEST(SynthCacheRecipe, recipes_tell_every_argument_apart) {
    // This value and the next float above it are also in the list below; a recipe that rounded its
    // numbers to a few digits would give both the same text, and so the same clip.
    const float x = 0.1f;
    EXPECT_EQ(SynthCache::Recipe("drone", 1, {55, 12}), SynthCache::Recipe("drone", 1, {55, 12}));
    const std::string distinct[] = {
        SynthCache::Recipe("drone", 1, {55, 12}),     SynthCache::Recipe("drone", 2, {55, 12}),
        SynthCache::Recipe("drone", 1, {12, 55}),     SynthCache::Recipe("drone", 1, {55}),
        SynthCache::Recipe("drone", 1, {x}),          SynthCache::Recipe("drone", 1, {std::nextafter(x, 1.0f)}),
        SynthCache::Recipe("drones", 1, {55, 12}),
    };
    // Compares each pair once: seven recipes, 21 pairs. They differ in name, version, order,
    // number or exact value of the arguments.
    for (size_t i = 0; i < std::size(distinct); ++i)
        for (size_t j = i + 1; j < std::size(distinct); ++j) EXPECT_NE(distinct[i], distinct[j]) << i << " " << j;
}

TEST(SynthCacheFolder, the_default_folder_follows_the_cache_home_with_a_safe_fallback) {
    // Copies the text, because the pointer from getenv may not survive a later setenv. An empty
    // optional marks a variable that was not set, as opposed to one set to nothing.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // The environment belongs to the whole process, so both values are kept and put back after the
    // cases.
    const auto xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    // An absolute cache home wins, else an absolute home directory is used with .cache below it.
    // With neither there is no default folder; a relative path would depend on where the program
    // was started.
    const struct {
        const char *xdg, *home, *expected;
    } cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/hushhouse/sounds"},
        {"relative/cache", "/home/me", "/home/me/.cache/hushhouse/sounds"},  // a relative one is ignored
        {"", "/home/me", "/home/me/.cache/hushhouse/sounds"},
        {nullptr, "/home/me", "/home/me/.cache/hushhouse/sounds"},
        {nullptr, nullptr, ""},
        {nullptr, "relative-home", ""},
    };
    for (const auto& c : cases) {
        set("XDG_CACHE_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(SynthCache::DefaultDirectory(), c.expected) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    set("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace hh::test
