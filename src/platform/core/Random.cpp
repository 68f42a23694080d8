#include "platform/core/Random.h"

#include <random>

namespace hh {

namespace {
struct Generator {
    std::mt19937 engine{0x5eed};
    uint32_t seed = 0x5eed;
};
Generator& gen() {
    static Generator g;
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    gen().engine.seed(seed);
    gen().seed = seed;
}

uint32_t Random::seed() { return gen().seed; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Draw over the whole span in 64 bits so that [INT_MIN, INT_MAX) cannot overflow.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    uint64_t r = std::uniform_int_distribution<uint64_t>(0, span - 1)(gen().engine);
    return int(int64_t(min) + int64_t(r));
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // 2^16 + 1 evenly spaced values from min to max, so both ends really come up
    // (a continuous draw would almost never return max). Fine enough for angles and metres.
    constexpr uint32_t kSteps = 1u << 16;
    uint32_t r = std::uniform_int_distribution<uint32_t>(0, kSteps)(gen().engine);
    float t = float(r) / float(kSteps);
    float v = min + (max - min) * t;
    return r == kSteps ? max : (v > max ? max : v);
}

}  // namespace hh
