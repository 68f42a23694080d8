/*
 * Keeps the game clock in one shared state behind static accessors, and registers time scale and
 * game time with GlobalValues.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/GlobalValues.h"

namespace hh {

namespace {
[[maybe_unused]] const bool g_valuesRegistered = [] {
    GlobalValues::RegisterAccessors("Time.timeScale", &Time::timeScale, &Time::setTimeScale);
    GlobalValues::Register("Time.time", {[] { return Value(Time::time()); }, nullptr});
    return true;
}();
}  // namespace

Time::State& Time::state() {
    // Built on first use, so a call during static initialisation of another file finds it ready.
    static State s;
    return s;
}

void Time::Reset() { state() = State{}; }

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }

float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }

void Time::setFixedDeltaTime(float dt) {
    // An invalid step, or one of 0.0001 or less, leaves the previous one.
    if (std::isfinite(dt) && dt > 0.0001f) state().fixedDeltaTime = dt;
}

void Time::setTimeScale(float s) { state().timeScale = (std::isfinite(s) && s > 0) ? s : 0.0f; }

}  // namespace hh
