// The long day's frames under a profiler: plays the "Game" scene as
// BM_GameFrameLongDay does (the player waiting at the snowfield's far corner)
// up to the given minute, then runs the given count of frames with the
// profiler's instrumentation switched on for those frames alone.
//
//   valgrind --tool=callgrind --instr-atstart=no build/bench/FrameProfile 60 3600
//
// Outside a profiler it prints what the scene holds and the frames' wall time.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AwakeGame.h"

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 1;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 3600;
    hh::bench::AwakeGame game;
    while (hh::Time::time() < 60 && !game.scene->Find("Player")) game.Frame();
    if (hh::GameObject* player = game.scene->Find("Player")) player->transform().setPosition({45, 0.5f, -27});
    game.PlayUntil(minutes * 60);
    const auto start = std::chrono::steady_clock::now();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < frames; ++i) game.Frame();
    CALLGRIND_STOP_INSTRUMENTATION;
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::printf("minute %.0f: %zu objects, %zu traps, %.1f us a frame\n", minutes, game.scene->objectCount(),
                game.scene->FindAllByName("BearTrap").size(), us / frames);
    return 0;
}
