// What the settings store and the file layer cost the game: a settings read
// (every frame, e.g. "MouseSen"), a durable write (an option row moving), a
// write that changes nothing, a capped text read and a key-binding record.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/Utf8.h"

namespace {

struct GameKeyManager {
    bool CustomKey = false;
    int Shoot = 0, Restart = 0, Option = 0, MapSize = 0, DropItem = 0, Crouching = 0, Interaction = 0, Hide = 0,
        Start = 0, Lighter = 0;
};
// Names all eleven fields of the struct, so a field added there has to be added here too if it is
// to be part of the record.
HH_JSON_RECORD(GameKeyManager, CustomKey, Shoot, Restart, Option, MapSize, DropItem, Crouching, Interaction, Hide,
               Start, Lighter)

class Scratch {
public:
    Scratch() {
        std::string pattern = "/tmp/hh-bench-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The first-run keys and a few more, as a real store holds them.
void Fill(hh::SettingsStore& s) {
    const char* ints[] = {"2",      "Fov",      "FPS",       "Quality",    "FPSLimitied", "Seed",
                          "Diff",   "Vethra",   "Vovuvad",   "Lan",        "Snow",        "Dark",
                          "Mirror", "Stylizer", "Dithering", "Pixelation", "Outline",     "MiniMap"};
    // The count must match the 18 names above. Each key is given its own index as its value, so
    // "2" holds 0, "Diff" holds 6 and "MiniMap" holds 17.
    for (int i = 0; i < 18; ++i) s.SetInt(ints[i], i);
    for (const char* f : {"Size", "TTVolume", "BGM", "MouseSen"}) s.SetFloat(f, 0.5f);
}

void BM_SettingsGetFloat(benchmark::State& state) {
    // Declared before the store, so the store is released before its directory is removed.
    Scratch dir;
    auto s = hh::SettingsStore::OpenFile(dir.path + "/settings.db");
    Fill(*s);
    // Built once outside the loop, so that making the string is not part of the measured read.
    const std::string key = "MouseSen";
    for (auto _ : state) benchmark::DoNotOptimize(s->GetFloat(key));
}
BENCHMARK(BM_SettingsGetFloat);

void BM_SettingsSetIntDurable(benchmark::State& state) {
    Scratch dir;
    auto s = hh::SettingsStore::OpenFile(dir.path + "/settings.db");
    Fill(*s);
    int v = 0;
    // The increment makes each value differ from the one stored before it (6 from Fill, then 1, 2,
    // 3), so no iteration turns into the unchanged write measured by BM_SettingsSetIntUnchanged.
    for (auto _ : state) s->SetInt("Diff", ++v);
}
BENCHMARK(BM_SettingsSetIntDurable)->Unit(benchmark::kMicrosecond);

// Makes the same changing writes as the durable case but with no file behind the store, so the gap
// between the two is what the file costs.
void BM_SettingsSetIntInMemory(benchmark::State& state) {
    auto s = hh::SettingsStore::OpenInMemory();
    Fill(*s);
    int v = 0;
    for (auto _ : state) s->SetInt("Diff", ++v);
}
BENCHMARK(BM_SettingsSetIntInMemory);

void BM_SettingsSetIntUnchanged(benchmark::State& state) {
    Scratch dir;
    auto s = hh::SettingsStore::OpenFile(dir.path + "/settings.db");
    Fill(*s);
    // Fill leaves "Diff" at 6, so the first write does change it to 3, and the ones after it
    // repeat the stored value.
    for (auto _ : state) s->SetInt("Diff", 3);
}
BENCHMARK(BM_SettingsSetIntUnchanged);

void BM_SettingsOpenFile(benchmark::State& state) {
    Scratch dir;
    const std::string path = dir.path + "/settings.db";
    // The store is a temporary, released at the end of this statement, so the file is filled
    // before the timed openings begin.
    Fill(*hh::SettingsStore::OpenFile(path));
    // The result is dropped in each iteration, so the time includes letting the store go as well
    // as opening it.
    for (auto _ : state) benchmark::DoNotOptimize(hh::SettingsStore::OpenFile(path));
}
BENCHMARK(BM_SettingsOpenFile)->Unit(benchmark::kMicrosecond);

void BM_ReadAllText64KiB(benchmark::State& state) {
    Scratch dir;
    const std::string path = dir.path + "/text.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // Each piece is 14 bytes in UTF-8, as the two Japanese characters take three bytes each.
        // That makes a file of 98,000 bytes, well over 64 KiB, so the read runs into its cap.
        for (int i = 0; i < 7000; ++i) out << "Vethra 日本 ";
    }
    for (auto _ : state) benchmark::DoNotOptimize(hh::Files::ReadAllText(path));
    // Counts the cap and not the file's size, because the bytes beyond the cap are not returned.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hh::kDefaultReadCap));
}
BENCHMARK(BM_ReadAllText64KiB)->Unit(benchmark::kMicrosecond);

void BM_ReadAllBytes64KiB(benchmark::State& state) {
    Scratch dir;
    const std::string path = dir.path + "/bytes.bin";
    // The temporary stream closes at the end of the statement, so all 100,000 bytes are written
    // out before the first read.
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(hh::Files::ReadAllBytes(path));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hh::kDefaultReadCap));
}
BENCHMARK(BM_ReadAllBytes64KiB)->Unit(benchmark::kMicrosecond);

void BM_SanitizeUtf8_64KiB(benchmark::State& state) {
    std::string text;
    while (text.size() < hh::kDefaultReadCap) text += "Vethra 日本 ";
    // The loop stops at or just past the cap, and this trims the text to it exactly. With a cap of
    // 65,536 the cut falls two bytes into a 14-byte piece, among the Latin letters, so no
    // character is split.
    text.resize(hh::kDefaultReadCap);
    for (auto _ : state) benchmark::DoNotOptimize(hh::SanitizeUtf8(text, true));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SanitizeUtf8_64KiB)->Unit(benchmark::kMicrosecond);

void BM_ReadKeyBindingRecord(benchmark::State& state) {
    GameKeyManager k;
    k.CustomKey = true;
    k.Shoot = 323;
    // The input comes from the matching writer and is made once before timing, so the loop
    // measures only the reading of a well-formed record.
    const std::string text = hh::WriteJsonRecord(k);
    for (auto _ : state) benchmark::DoNotOptimize(hh::ReadJsonRecord<GameKeyManager>(text));
}
BENCHMARK(BM_ReadKeyBindingRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
