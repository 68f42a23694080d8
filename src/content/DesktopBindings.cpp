#include "content/DesktopBindings.h"

#include <map>

#include "flow/KeyControll.h"

namespace hh::content {

std::vector<KeyBinding> DesktopBindingsFor(const Scene& scene) {
    std::vector<KeyBinding> out = DesktopMapping::DefaultBindings();
    auto* keys = scene.FindObjectOfType<game::KeyControll>(true);
    if (!keys) return out;
    const std::map<std::string, int> fromGame{
        {"Grap", keys->Grap},           {"Restart", keys->Restart},   {"Option", keys->Option},
        {"Shoot", keys->Shoot},         {"MapSize", keys->MapSize},   {"DropItem", keys->DropItem},
        {"Crouching", keys->Crouching}, {"Interaction", keys->Interaction}, {"Hide", keys->Hide},
        {"Start", keys->Start},         {"Lighter", keys->Lighter}};
    for (KeyBinding& b : out) {
        auto it = fromGame.find(b.action);
        // A code of 0 was never assigned: the desktop default stays.
        if (it != fromGame.end() && it->second > 0) b.keyCode = it->second;
    }
    return out;
}

}  // namespace hh::content
