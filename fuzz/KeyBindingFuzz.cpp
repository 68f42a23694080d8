// Fuzzes the key-binding file: any bytes in "GameKeyManager" are read the way
// the game scene reads them (bounded, UTF-8 made safe, the record filled by
// field name, the bindings copied into the key controller). What it checks
// beyond "no crash, no sanitizer report": a record written back as JSON reads
// back as the same record, and the scene's bindings change only when the file
// asks for custom keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "flow/JsonFileManeger.h"
#include "flow/KeyControll.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/store/JsonRecord.h"

using namespace hh;
using namespace hh::game;

namespace {

std::string g_folder;

bool SameRecord(const GameKeyManager& a, const GameKeyManager& b) {
    return a.CustomKey == b.CustomKey && a.Shoot == b.Shoot && a.Restart == b.Restart && a.Option == b.Option &&
           a.MapSize == b.MapSize && a.DropItem == b.DropItem && a.Crouching == b.Crouching &&
           a.Interaction == b.Interaction && a.Hide == b.Hide && a.Start == b.Start && a.Lighter == b.Lighter;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](LogLevel, const std::string&) {});
    char pattern[] = "/tmp/hh-fuzz-keys-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    g_folder = pattern;
    StreamingAssets::SetPath(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A plain write: the game's atomic one flushes to disk, which would slow the fuzzer down a hundredfold.
    std::ofstream(g_folder + "/" + JsonFileManeger::kFileName, std::ios::binary | std::ios::trunc) << bytes;

    Scene scene("Game");
    GameObject* o = scene.CreateObject("GameControll");
    auto* keys = o->AddComponent<KeyControll>();
    keys->Grap = 1;
    keys->Restart = 2;
    keys->Shoot = 4;
    auto* loader = o->AddComponent<JsonFileManeger>();
    loader->KeyControll = keys;
    const bool used = loader->LoadKeys();

    const GameKeyManager& record = loader->GameKeyManager;
    if (keys->Grap != 1) std::abort();  // the file has no say over the grappling key
    if ((!used || !record.CustomKey) && (keys->Restart != 2 || keys->Shoot != 4)) std::abort();
    if (used && record.CustomKey && (keys->Restart != record.Restart || keys->Shoot != record.Shoot)) std::abort();

    const auto again = ReadJsonRecord<GameKeyManager>(WriteJsonRecord(record));
    if (!again || !SameRecord(*again, record)) std::abort();
    return 0;
}
