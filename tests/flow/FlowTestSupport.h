// Small scenes for the game-flow tests: an engine with a fresh in-memory
// settings store and a clean input state, frames stepped by hand with
// injected touches, captured log messages and a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {

class FlowScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
    }
    void TearDown() override {
        engine.SetActiveScene(nullptr);
        Input::Reset();
        SettingsStore::SetCurrent(nullptr);
    }

    /// One frame of kDt real seconds; `inject` puts this frame's touches in.
    void Step(const std::function<void()>& inject = {}) {
        Input::BeginFrame();
        if (inject) inject();
        engine.Frame(kDt);
    }
    /// Frames until `seconds` of frame (real) time have passed.
    void Run(double seconds) {
        const int frames = int(seconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) Step();
    }
    /// A touch that begins at `p` in one frame and ends in the next.
    void Tap(Vector2 p, int finger = 0) {
        Step([&] { Input::BeginTouch(finger, p); });
        Step([&] { Input::EndTouch(finger); });
    }

    Engine engine;
    Scene* scene = nullptr;
};

/// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> messages;
};

/// A fresh folder, removed with its content.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hh-flow-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

}  // namespace hh::test
