// The real "Menu" scene on a fresh in-memory store, stepped frame by frame,
// with the version check already passed unless a test wants to see it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "FlowTestSupport.h"
#include "content/Scenes.h"
#include "flow/GameControll.h"
#include "flow/KeyBindingFile.h"
#include "flow/SettingsKeys.h"
#include "menu/CheckUpdate.h"
#include "menu/MenuControll.h"
#include "menu/OptionUI.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerManager.h"

namespace hh::test {

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    using Stored = std::variant<int, float>;

    void SetUp() override {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        game::KeyBindingFile::ForgetSession();
        game::CheckUpdate::IsCheck = true;
        NavMesh::SetCacheDirectory("/tmp/hushhouse-test-nav");
        content::RegisterScenes();
        // The menu loads the game in the background; these tests only need something to load.
        SceneManager::Register("Game", 1, [](Scene& s) { s.CreateObject("GameStandIn"); });
        SceneManager::Attach(engine);
    }
    void TearDown() override {
        SceneManager::Reset();
        engine.SetActiveScene(nullptr);
        Input::Reset();
        game::KeyBindingFile::ForgetSession();
        game::CheckUpdate::IsCheck = false;
        SettingsStore::SetCurrent(nullptr);
    }

    /// A store after the first run, with `values` on top; then the menu opens and, `frames`
    /// frames later, takes input.
    void Open(const std::map<std::string, Stored>& values = {}, int frames = 3) {
        game::WriteFirstRunDefaults();
        for (const auto& [k, v] : values) {
            if (auto i = std::get_if<int>(&v))
                Settings::SetInt(k, *i);
            else
                Settings::SetFloat(k, std::get<float>(v));
        }
        ASSERT_TRUE(SceneManager::LoadNow(engine, "Menu"));
        scene = engine.activeScene();
        menu = scene->FindObjectOfType<game::MenuControll>(true);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < frames; ++i) Step();
    }
    /// Shows a page (as its button would) and waits out the flash.
    void ShowPage(game::MenuControll::Page page) {
        menu->ChangePage(int(page));
        Run(0.3);
    }
    void Step(const std::function<void()>& inject = {}) {
        Input::BeginFrame();
        if (inject) inject();
        engine.Frame(kDt);
    }
    void Run(double seconds) {
        const int frames = int(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) Step();
    }
    /// One frame with a key down in it, and the next with it up again.
    void Press(int code) {
        Step([&] { Input::SetKey(code, true); });
        Step([&] { Input::SetKey(code, false); });
    }

    /// The row bound to `key` (its control's OptionUI), or null.
    game::OptionUI* Row(const std::string& key) const {
        for (auto* r : scene->FindObjectsOfType<game::OptionUI>(true))
            if (r->SettingsKeyName == key) return r;
        return nullptr;
    }
    std::string Label(const std::string& key) const {
        game::OptionUI* r = Row(key);
        return r && r->label() ? r->label()->text : std::string("<no row " + key + ">");
    }
    Slider* SliderOf(const std::string& key) const { return Row(key) ? Row(key)->Slider.get() : nullptr; }
    Toggle* ToggleOf(const std::string& key) const { return Row(key) ? Row(key)->Toggle.get() : nullptr; }
    GameObject* Object(const std::string& name) const {
        for (GameObject* o : scene->FindAllByName(name))
            if (!o->destroyPending()) return o;
        return nullptr;
    }
    bool Active(const std::string& name) const {
        GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }

    Engine engine;
    Scene* scene = nullptr;
    game::MenuControll* menu = nullptr;
};

}  // namespace hh::test
