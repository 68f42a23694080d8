// The soak bot: `hushhouse --headless --bot MINUTES --seed N`. It plays the
// "Game" scene for MINUTES of game time at 60 frames a second with random
// input (the stick, looks, taps on whatever is on screen, keys) and random
// settings, in and out of their ranges. Now and then it walks the player up to
// a hunter so that days turn; after the last day, or when the game has left
// the house (menu, end), it starts the game again, which also applies the
// settings it wrote. At the end it reports the frames, the days, the restarts
// and the memory the process held.
//
// Its decisions come from its own generator seeded with N, so a run can be
// repeated; the game's generator is the one the command line seeded.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace hh::content {

struct SoakOptions {
    /// Game time to play. [Units: minutes] [Limit: > 0]
    double minutes = 1;
    unsigned seed = 1;
};

struct SoakReport {
    std::int64_t frames = 0;
    /// Days that began (each game's first day and every day a capture turned).
    int days = 0;
    /// Times the game was started again.
    int restarts = 0;
    /// The heap in use (live allocations) and the resident memory. [Units: MB]
    struct Memory {
        double heapMB = 0, residentMB = 0;
    };
    /// Right after the first game's scene was built and right after the last one's: the same
    /// moment of a game, so the two compare. A leak shows as heap that grows from one to the other.
    Memory firstStart, lastStart;
    Memory end;
    /// The most resident memory the process held. [Units: MB]
    double peakMB = 0;

    std::string ToString() const;
};

/// Plays as described above on `engine`, which has the scene manager attached and the game's
/// scenes registered. Headless: nothing is drawn and no sound device is used.
SoakReport RunSoakBot(Engine& engine, const SoakOptions& options);

}  // namespace hh::content
