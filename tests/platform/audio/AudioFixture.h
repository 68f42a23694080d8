// A tiny scene for sound tests: an engine stepping fixed frames, and clips of
// a known length and shape.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/core/Probe.h"

namespace hh::test {

constexpr float kFrame = 1.0f / 60.0f;

class AudioScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        AudioEngine::Close();
        AudioListener::setVolume(1);
        AudioListener::setPause(false);
        AudioSource::ResetPlayCounts();
        engine = std::make_unique<Engine>();
        engine->SetActiveScene(std::make_unique<Scene>("Test"));
        scene = engine->activeScene();
    }
    void TearDown() override {
        engine.reset();
        AudioListener::setVolume(1);
        Log::SetQuiet(false);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    AudioSource* source(const std::string& name, AudioClipRef clip = nullptr) {
        auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};

/// A clip of constant level `level`, `seconds` long.
inline AudioClipRef Flat(const std::string& name, float seconds, float level = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(size_t(Synth::Frames(seconds)), level));
}

}  // namespace hh::test
