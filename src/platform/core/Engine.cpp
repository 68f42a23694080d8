/*
 * Drives the active scene one frame at a time and keeps the shared clock that its hooks read.
 * Frame advances the Time state first, then takes the scene through its phases, so a hook sees the
 * values of the frame it runs in. The constructor sets g_current, through which ActiveScene()
 * finds the scene; the destructor unloads before clearing it, so teardown can still reach the
 * engine.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Time.h"

namespace hh {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
    assert(!g_current && "only one Engine may run at a time; destroy the previous one first");
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    if (scene_) scene_->Unload();
    scene_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

Scene* ActiveScene() { return g_current ? g_current->activeScene() : nullptr; }

void Engine::SetActiveScene(std::unique_ptr<Scene> s) {
    if (scene_) scene_->Unload();
    scene_ = std::move(s);
    // Game time left over from the previous scene must not buy fixed steps in the new one.
    accumulator_ = 0;
    if (scene_ && !scene_->loaded()) scene_->MarkLoaded();
}

std::unique_ptr<Scene> Engine::TakeActiveScene() { return std::move(scene_); }

void Engine::Frame(float realDt) {
    Time::State& t = Time::state();
    if (!std::isfinite(realDt) || realDt < 0) realDt = 0;
    t.frameCount++;
    t.unscaledDeltaTime = realDt;
    t.realtime += realDt;
    t.unscaledTime += realDt;
    // The cap comes before the scale: with a maximum of 0.1, a 0.5 s frame at scale 2 moves game
    // time by 0.2 s, while the unscaled clocks take the full 0.5.
    float dt = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = dt;
    t.time += dt;
    // Smoothed over roughly the last ten frames.
    t.smoothDeltaTime = t.frameCount == 1 ? dt : t.smoothDeltaTime + (dt - t.smoothDeltaTime) * 0.1f;

    if (inputHook) inputHook();
    if (Scene* s = scene_.get()) {
        s->RunStarts();
        // The remainder carries over: 0.05 s gives two steps of 0.02 and leaves 0.01.
        accumulator_ += dt;
        int steps = 0;
        // A tiny tolerance so that 50 steps of 0.02 fit in one second of float sums.
        while (accumulator_ + 1e-7 >= t.fixedDeltaTime && steps < kMaxFixedSteps) {
            accumulator_ -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            t.inFixedStep = true;
            s->RunFixedStep(t.fixedDeltaTime);
            t.inFixedStep = false;
            ++steps;
        }
        if (steps == kMaxFixedSteps) accumulator_ = 0;  // a slow frame must not spiral
        s->RunUpdate();
        s->ResumeRoutines();
        s->RunAnimate(dt);
        s->RunLateUpdate();
        s->RunLateFrame(dt);
    }
    if (renderHook) renderHook();
    if (Scene* s = scene_.get()) s->EndOfFrame();
    if (endOfFrameHook) endOfFrameHook();
}

void Engine::Advance(double seconds, float dt) {
    // Negated so that NaN returns here too.
    if (!(dt > 0)) return;
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Frame(dt);
}

}  // namespace hh
