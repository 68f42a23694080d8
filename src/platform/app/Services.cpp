/*
 * Connects modules through process-wide hooks: the joystick reads and writes its overrides through
 * two lambdas over the settings store, and the scenario runner gets a lookup from object name to
 * screen point. The lambdas fetch the current store or active scene at each call and hold no
 * pointer to either.
 */
#include "platform/app/Services.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiProbes.h"

namespace hh {

void InstallEngineServices(bool headless) {
    RegisterUiProbes();
    AnimationSystem::RegisterProbes();
    AudioSystem::RegisterProbes();
    AudioEngine::Open(headless);

    Joystick::OverrideStore store;
    // A key that was never stored returns false and leaves `value` untouched, which tells a
    // missing override from a stored 0.
    store.get = [](const std::string& key, float& value) {
        if (!SettingsStore::Current().HasKey(key)) return false;
        value = SettingsStore::Current().GetFloat(key);
        return true;
    };
    store.set = [](const std::string& key, float value) { SettingsStore::Current().SetFloat(key, value); };
    Joystick::SetOverrideStore(store);

    // A script taps a button where a finger would: the centre of the first active object of that name.
    ScenarioRunner::SetButtonLocator([](const std::string& name) -> std::optional<Vector2> {
        Scene* s = ActiveScene();
        GameObject* o = s ? s->Find(name) : nullptr;
        // Without a RectTransform there is no screen rectangle to take a centre from.
        if (!o || !o->GetComponent<RectTransform>()) return std::nullopt;
        return ScreenRectOf(*o).center();
    });
}

void ShutdownEngineServices() { AudioEngine::Close(); }

}  // namespace hh
