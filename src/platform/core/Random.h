// The one random generator of the game. Seed it and every later draw follows.
#pragma once

#include <cstdint>

namespace hh {

class Random {
public:
    static void InitState(uint32_t seed);
    /// Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max], both bounds included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static uint32_t seed();
};

}  // namespace hh
