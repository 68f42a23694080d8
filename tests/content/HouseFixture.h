// The house built once into a scene of an engine, for the content tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseIndex.h"
#include "platform/core/Core.h"

namespace hh::content::test {

// GoogleTest makes a new fixture and calls SetUp for each test, so every test has its own engine
// and scene. The engine owns the scene; references from scene() and house() end with TearDown.
class HouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine = std::make_unique<Engine>();
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        built = BuildHouse(*s);
        s->MarkLoaded();
        engine->SetActiveScene(std::move(s));
    }
    void TearDown() override { engine.reset(); }
    Scene& scene() { return *engine->activeScene(); }
    HouseIndex& house() { return scene().system<HouseIndex>(); }
    // Runs whole frames until the time is covered: Step(0.02f) runs two, Step(0) none.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine->Frame(1.0f / 60);
    }

    std::unique_ptr<Engine> engine;
    bool built = false;
};

}  // namespace hh::content::test
