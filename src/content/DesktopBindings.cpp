/*
 * Carries the scene's key codes and the player's settings into the desktop runner. Bindings start
 * from the default table, and the key controller's codes are laid over entries whose action name
 * matches. Apply remembers the last scene, codes and full-screen value, and touches the bindings
 * or the window only when one of them differs; the look scale is written on each call.
 */
#include "content/DesktopBindings.h"

#include <cmath>
#include <map>

#include "flow/KeyControll.h"
#include "flow/SettingsKeys.h"
#include "platform/render/DesktopRunner.h"
#include "platform/store/SettingsStore.h"

namespace hh::content {

namespace {

std::map<std::string, int> gameKeys(const game::KeyControll& keys) {
    return {{"Grap", keys.Grap},           {"Restart", keys.Restart},   {"Option", keys.Option},
            {"Shoot", keys.Shoot},         {"MapSize", keys.MapSize},   {"DropItem", keys.DropItem},
            {"Crouching", keys.Crouching}, {"Interaction", keys.Interaction}, {"Hide", keys.Hide},
            {"Start", keys.Start},         {"Lighter", keys.Lighter},
            // Filling (fuel, the bear trap) is done with the interaction key.
            {"Fill", keys.Interaction}};
}

// Falls back to the key table's default, or to 1 when the table lacks the key. A stored 0, -2 or
// NaN also gives 1, so the result is positive and LookAxisScale alone decides the sign.
float factor(const char* key) {
    const game::SettingKey* k = game::FindSettingKey(key);
    const float v = Settings::GetFloat(key, k ? float(k->defaultValue) : 1.0f);
    return std::isfinite(v) && v > 0 ? v : 1.0f;
}

}  // namespace

std::vector<KeyBinding> DesktopBindingsFor(const Scene& scene) {
    std::vector<KeyBinding> out = DesktopMapping::DefaultBindings();
    auto* keys = scene.FindObjectOfType<game::KeyControll>(true);
    if (!keys) return out;
    const std::map<std::string, int> fromGame = gameKeys(*keys);
    for (KeyBinding& b : out) {
        auto it = fromGame.find(b.action);
        // A code of 0 was never assigned: the desktop default stays.
        if (it != fromGame.end() && it->second > 0) b.keyCode = it->second;
    }
    return out;
}

Vector2 LookAxisScale() {
    const float x = factor("MouseX") * (Settings::GetInt("InvertX") == 1 ? -1.0f : 1.0f);
    const float y = factor("MouseY") * (Settings::GetInt("InvertY") == 1 ? -1.0f : 1.0f);
    return {x, y};
}

void DesktopOptions::Apply(DesktopRunner& runner, const Scene* scene) {
    if (scene != scene_) {
        scene_ = scene;
        keyControll_ = scene ? scene->FindObjectOfType<game::KeyControll>(true) : nullptr;
        // An empty list never equals the eleven codes gathered below, so a new scene's controller
        // has its bindings set afresh.
        keys_.clear();
        if (scene) runner.mapping().SetBindings(DesktopBindingsFor(*scene));
    }
    // The key controller takes the key-binding file when the scene starts, after the scene
    // switch: follow its values, not only the switch.
    if (const game::KeyControll* k = keyControll_.get()) {
        // Must hold each field gameKeys reads; one left out could change without the bindings
        // following.
        const std::vector<int> keys{k->Grap,      k->Restart,     k->Option, k->Shoot, k->MapSize, k->DropItem,
                                    k->Crouching, k->Interaction, k->Hide,   k->Start, k->Lighter};
        if (keys != keys_) {
            keys_ = keys;
            runner.mapping().SetBindings(DesktopBindingsFor(*scene));
        }
    }
    runner.mapping().lookAxisScale = LookAxisScale();
    const int fullscreen = Settings::GetInt("FullScreen");
    if (fullscreen != fullscreen_) {
        // -1 marks the first call, which only records the setting. Later a change from 0 to 1
        // switches the window, while a value such as 2 is recorded without effect.
        if (fullscreen_ != -1 && (fullscreen == 0 || fullscreen == 1)) runner.window().SetFullscreen(fullscreen == 1);
        fullscreen_ = fullscreen;
    }
}

}  // namespace hh::content
