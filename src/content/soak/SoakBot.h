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
    /// Resident memory after the first game scene was built, once a fifth of the run has passed
    /// (every scene and cache has been through once), at the end, and the most it held. [Units: MB]
    double startMB = 0, warmMB = 0, endMB = 0, peakMB = 0;

    std::string ToString() const;
};

/// Plays as described above on `engine`, which has the scene manager attached and the game's
/// scenes registered. Headless: nothing is drawn and no sound device is used.
SoakReport RunSoakBot(Engine& engine, const SoakOptions& options);

}  // namespace hh::content
