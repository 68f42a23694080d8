// A tiny interface scene for the tests: a 1280x720 screen, one canvas at
// scale 1, and helpers to place boxes and to step frames with touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace hh::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        auto s = std::make_unique<Scene>("UiTest");
        scene = s.get();
        engine.SetActiveScene(std::move(s));
        canvasObject = scene->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
    }
    void TearDown() override { Input::Reset(); }

    /// A box anchored at its parent's bottom-left corner: (x, y) is its bottom-left, in canvas units.
    GameObject* Box(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = scene->CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->Place({0, 0}, {r.x, r.y}, {r.width, r.height}, {0, 0});
        return o;
    }
    template <class T = Image>
    T* Element(const std::string& name, GameObject* parent, Rect r) {
        return Box(name, parent, r)->AddComponent<T>();
    }

    /// One frame; `inject` puts this frame's touches and keys in, as a device would.
    void Step(const std::function<void()>& inject = {}) {
        Input::BeginFrame();
        if (inject) inject();
        engine.Frame(1.0f / 60.0f);
    }
    /// A tap: the touch begins at `p` in one frame and ends in the next.
    void Tap(Vector2 p, int finger = 0) {
        Step([&] { Input::BeginTouch(finger, p); });
        Step([&] { Input::EndTouch(finger); });
    }

    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> names;
        for (GameObject* o : EventSystem::Ensure(*scene).RaycastAll(p)) names.push_back(o->name());
        return names;
    }

    Engine engine;
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace hh::test
