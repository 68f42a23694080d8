// The frame. One call of `Frame` runs, in this order:
//   1. read input (the input hook: devices, or a script's injected touches and keys);
//   2. Start for every enabled component of an active object that has not started;
//   3. fixed steps: while the accumulator holds a fixed step (0.02 s of game
//      time): every FixedUpdate, then the systems' step (physics, triggers);
//      none at time scale 0, eight times as many at 8, at most `kMaxFixedSteps`;
//   4. Update;
//   5. routines whose wait is over;
//   6. animation, then LateUpdate, then the late systems (audio, cameras);
//   7. render (the render hook; none headless);
//   8. end of frame: pending destroys, then a pending scene switch.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Scene.h"

namespace hh {

class Engine {
public:
    static constexpr int kMaxFixedSteps = 64;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, or null.
    static Engine* Current();

    /// Runs one frame that took `realDt` seconds of wall-clock time. [Units: s]
    void Frame(float realDt);
    /// Runs frames of `dt` until `seconds` of frame time have passed.
    void Advance(double seconds, float dt = 1.0f / 60.0f);

    Scene* activeScene() const { return scene_.get(); }
    /// Makes `s` the active scene now, unloading the previous one; marks it loaded.
    void SetActiveScene(std::unique_ptr<Scene> s);
    /// Takes the active scene away without unloading it.
    std::unique_ptr<Scene> TakeActiveScene();

    std::function<void()> inputHook;
    std::function<void()> renderHook;
    /// Runs after pending destroys; the scene manager switches scenes here.
    std::function<void()> endOfFrameHook;

private:
    std::unique_ptr<Scene> scene_;
    double accumulator_ = 0;
};

/// The active scene of the running engine, or null.
Scene* ActiveScene();

}  // namespace hh
