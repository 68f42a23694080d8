// Game time. The Engine advances it once per frame; everything reads it here.
//
// `deltaTime` is scaled by `timeScale` (0 pauses game time, 8 runs it eight
// times faster) and reads the fixed step inside FixedUpdate. Real time keeps
// running while the game is paused.
#pragma once

#include <cstdint>

namespace hh {

class Time {
public:
    /// Scaled frame time; the fixed step (0.02) inside FixedUpdate. [Units: s]
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static void setFixedDeltaTime(float dt);
    static float timeScale() { return state().timeScale; }
    /// [Limit: >= 0]; negative or NaN values are taken as 0.
    static void setTimeScale(float s);
    /// Game time since the start. [Units: s]
    static double time() { return state().inFixedStep ? state().fixedTime : state().time; }
    static double fixedTime() { return state().fixedTime; }
    static double unscaledTime() { return state().unscaledTime; }
    static double realtimeSinceStartup() { return state().realtime; }
    static float smoothDeltaTime() { return state().smoothDeltaTime; }
    static uint64_t frameCount() { return state().frameCount; }
    static bool inFixedTimeStep() { return state().inFixedStep; }
    /// Longest frame that counts as game time; slower frames are cut to this. [Units: s]
    static float maximumDeltaTime() { return state().maximumDeltaTime; }

    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        float smoothDeltaTime = 0, maximumDeltaTime = 1.0f / 3.0f;
        double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0;
        uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    /// For the Engine (and tests that drive time by hand).
    static State& state();
    static void Reset();
};

}  // namespace hh
