// What the drawn-frame benchmarks share: a hidden 1280x720 window, and the
// timed loop that finishes every frame (glFinish) and reports the process's
// CPU time per frame summed over all its threads, the software rasterizer's
// included (`all_threads_cpu_ms`).
#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace hh::bench {

inline double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

/// The benchmark's window; null, with the benchmark skipped, when there is no display.
inline std::unique_ptr<Window> OpenBenchWindow(benchmark::State& state) {
    std::string error;
    WindowOptions o;
    o.hidden = true;
    o.width = 1280, o.height = 720;
    o.vsync = 0;
    auto window = Window::Open(o, error);
    if (!window) state.SkipWithError(("no display (run under xvfb-run): " + error).c_str());
    return window;
}

/// Draws `frame` three times untimed (programs compiled, meshes uploaded), then
/// once per iteration.
template <class Frame>
void TimeDrawnFrames(benchmark::State& state, Frame frame) {
    for (int i = 0; i < 3; ++i) frame();
    glFinish();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
        frame();
        glFinish();
    }
    state.counters["all_threads_cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / double(state.iterations());
}

}  // namespace hh::bench
