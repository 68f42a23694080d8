// Fuzzes the house layout: any bytes are built as the "Game" scene's house
// would be. A fault in the layout must end as a message and a playable scene
// (at worst a bare yard), never as a crash, a sanitizer report, or a build
// that calls itself complete with holes in its lists.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"

using namespace hh;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink([](LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scene scene("Game", 1);
    const bool complete =
        content::BuildHouseFromText(scene, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    const auto& house = scene.system<content::HouseIndex>();
    if (complete != (house.complete && house.problems.empty())) std::abort();
    if (scene.roots().empty()) std::abort();  // nothing to stand on
    if (complete)
        for (const auto& [name, list] : house.lists)
            for (const auto& entry : list)
                if (!entry) std::abort();
    return 0;
}
