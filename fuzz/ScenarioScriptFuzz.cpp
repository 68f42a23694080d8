// Fuzzes scenario scripts through the runner: any bytes are read, checked and
// run as a script against a small room, as `--headless --script` would. A
// script may ask for any number of frames, so the runner's frame budget stops
// each one early (a script past it is wrong: exit 2); what is checked is that
// the runner answers every text with an exit status (0, 1 or 2) and never
// crashes or trips a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "content/TestRoom.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

using namespace hh;

namespace {

// Frames one input may run: ten seconds of the room at 60 Hz.
constexpr int kFrameBudget = 600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](LogLevel, const std::string&) {});
    InstallEngineServices(true);
    // Every scene a script may name is the small room: the game's own scenes
    // take far longer to build than a fuzzer can wait for.
    for (const auto& [name, index] : {std::pair<const char*, int>{"Menu", 0}, {"Game", 1}, {"End", 2}, {"TestRoom", -1}})
        SceneManager::Register(name, index, content::BuildTestRoom);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int status = -1;
    {
        Engine engine;
        SceneManager::Attach(engine);
        std::ostringstream out;
        ScenarioRunner runner(engine, out);
        runner.setFrameBudget(kFrameBudget);
        status = runner.RunText(text, "fuzz");
        SceneManager::Reset();
    }
    SettingsStore::SetCurrent(nullptr);
    Input::Reset();
    Time::setTimeScale(1);
    if (status < 0 || status > 2) std::abort();
    return 0;
}
