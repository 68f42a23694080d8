// A tiny scene for clip tests: an engine, one active scene, and helpers to
// build clips and step frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Anim.h"
#include "platform/core/Core.h"
#include "platform/core/Probe.h"

namespace hh::test {

constexpr float kFrame = 1.0f / 60.0f;

class AnimScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        engine->SetActiveScene(std::make_unique<Scene>("Test"));
        scene = engine->activeScene();
    }
    void TearDown() override {
        engine.reset();
        Log::SetQuiet(false);
    }
    GameObject* make(const std::string& name, GameObject* parent = nullptr) { return scene->CreateObject(name, parent); }
    void advance(double seconds, float dt = kFrame) { engine->Advance(seconds, dt); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    std::optional<Value> probe(const std::string& kind, const std::string& subject, std::string* err = nullptr) {
        const Probes::Fn* fn = Probes::Find(kind);
        if (!fn) return std::nullopt;
        std::string e;
        auto v = (*fn)(*scene, subject, e);
        if (err) *err = e;
        return v;
    }

    /// The text a probe answers, or "<error: ...>".
    std::string probeText(const std::string& kind, const std::string& subject) {
        std::string err;
        auto v = probe(kind, subject, &err);
        if (!v) return "<error: " + err + ">";
        if (auto s = v->as<std::string>()) return *s;
        return v->toString();
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

/// A clip that moves the object itself along x from 0 to `length` metres.
inline AnimationClipRef SlideClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>(name, length, wrap);
    c->position("", {{0, {0, 0, 0}}, {length, {length, 0, 0}}});
    return c;
}

}  // namespace hh::test
