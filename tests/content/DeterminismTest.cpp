// A seeded minute of the house, with Vethra out hunting and a player who walks,
// looks round, makes a noise and gets caught, must come out the same every
// time: the same position of every object and the same flags of every hunter,
// twice in one process and in a process of its own. A difference is a real
// fault (an unseeded draw, an order that follows addresses, state one run
// leaves for the next).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/player/PlayerContent.h"
#include "hunters/AI_Vethra.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/app/Services.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

using namespace hh;

namespace {

// Day 1's wake-up, then a minute with Vethra about: walking and turning with two fingers, a
// catch in the hall (away from the live floor at the main door) that ends the day, day 2's
// wake-up, the stick, a noise at the tub and more looking round.
constexpr const char* kMinuteInTheHouse = R"({
  "settings": {"2": 1, "Diff": 0, "Vethra": 0, "Vovuvad": 2, "RemakeVethra": 0, "MouseSen": 0.5},
  "seed": 7,
  "scene": "Game",
  "steps": [
    {"until": {"object": "Player", "prop": "active", "eq": true}, "within": 18},
    {"expect": {"object": "Vethra", "prop": "active", "eq": true}},
    {"together": [
      {"drag": [0, 3], "from": "Movement", "frames": 90, "finger": 1},
      {"drag": [4, 1], "from": [960, 360], "frames": 90}
    ]},
    {"teleport": "Vethra", "to": [9.5, 0, 5.5]},
    {"teleport": "Player", "to": "Vethra", "offset": [0, 1, 2.6]},
    {"face": "Vethra"},
    {"until": {"field": "GameControll.LookatVethra", "eq": true}, "within": 3},
    {"until": {"field": "GameControll.DayCount", "eq": 2}, "within": 12},
    {"until": {"object": "Player", "prop": "active", "eq": true}, "within": 30},
    {"stick": [0.4, 1], "for": 4},
    {"call": "Tavik_Helper.VethraHearing", "args": ["TortyrTub/NoiceSP"]},
    {"advance": 8},
    {"drag": [-6, 0], "frames": 60},
    {"stick": [-1, 0.5], "for": 3},
    {"advance": 10},
    {"expect": {"object": "Vethra", "prop": "active", "eq": true}}
  ]
})";

/// What the run ends in: one line per object (path, active, position bits) and per hunter flag.
std::vector<std::string> stateOf(const Scene& scene) {
    std::vector<std::string> lines;
    std::vector<const GameObject*> todo(scene.roots().rbegin(), scene.roots().rend());
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        const Vector3 p = o->transform().position();
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        char buf[64];
        std::snprintf(buf, sizeof buf, " %d %08x %08x %08x", o->activeInHierarchy() ? 1 : 0, bits[0], bits[1], bits[2]);
        lines.push_back(o->path() + buf);
        const auto& children = o->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(*it);
    }
    // Vovuvad and the other hunters join this list as they are built.
    for (const game::AI_Vethra* hunter : scene.FindObjectsOfType<game::AI_Vethra>(true))
        for (const TypeInfo* t = &hunter->type(); t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (Value v = f.get(*hunter); v.is<bool>()) lines.push_back(hunter->name() + "." + f.name + " " + v.toString());
    return lines;
}

uint64_t hashOf(const std::vector<std::string>& lines) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const std::string& line : lines)
        for (unsigned char c : line + "\n") h = (h ^ c) * 1099511628211ull;
    return h;
}

std::vector<std::string> playTheMinute() {
    Engine engine;
    SceneManager::Attach(engine);
    std::ostringstream out;
    const int status = ScenarioRunner(engine, out).RunText(kMinuteInTheHouse, "the minute in the house");
    EXPECT_EQ(status, 0) << out.str();
    std::vector<std::string> state = engine.activeScene() ? stateOf(*engine.activeScene()) : std::vector<std::string>{};
    SceneManager::Reset();
    engine.SetActiveScene(nullptr);
    return state;
}

struct HouseDeterminism : ::testing::Test {
    std::filesystem::path navCache;

    void SetUp() override {
        Log::SetQuiet(true);
        // A cache of its own: the first run builds the mesh, the later ones load it.
        navCache = std::filesystem::temp_directory_path() / ("hh-determinism-nav-" + std::to_string(::getpid()));
        NavMesh::SetCacheDirectory(navCache.string());
        content::RegisterScenes();
        content::InstallPlayerScenarioHooks();
        InstallEngineServices(true);
    }
    void TearDown() override {
        ShutdownEngineServices();
        std::error_code ec;
        std::filesystem::remove_all(navCache, ec);
    }
};

/// The hash this test program prints when run alone as the second process.
std::string hashFromAnotherProcess() {
    // Resolved here: inside popen's shell /proc/self/exe would be the shell.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (self.empty()) return "cannot find this program";
    const std::string command = "HH_DETERMINISM_CHILD=1 '" + self + "' --gtest_filter=" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                                "." + ::testing::UnitTest::GetInstance()->current_test_info()->name() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start the second process";
    std::string output;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    const int status = pclose(pipe);
    const size_t at = output.find("determinism-hash ");
    if (status != 0 || at == std::string::npos) return "the second process failed:\n" + output;
    return output.substr(at + 17, 16);
}

TEST_F(HouseDeterminism, a_seeded_minute_in_the_house_ends_the_same_in_one_process_and_in_two) {
    if (std::getenv("HH_DETERMINISM_CHILD")) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)hashOf(playTheMinute()));
        std::printf("determinism-hash %s\n", hex);
        return;
    }
    const std::vector<std::string> first = playTheMinute();
    const std::vector<std::string> second = playTheMinute();
    ASSERT_GT(first.size(), 500u) << "the whole house is in the hash";
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "the first difference, line " << i;

    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", (unsigned long long)hashOf(first));
    EXPECT_EQ(hashFromAnotherProcess(), std::string(hex));
}

}  // namespace
