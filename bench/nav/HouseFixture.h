// The benchmark house: 40 x 40 m, three storeys 3 m apart, each split into
// sixteen rooms by walls with doorways, with a staircase from each storey to
// the next through a hole in the slab above (the two staircases on opposite
// sides of the house). Boxes only, given by corners.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace hh::bench {

struct BoxSpec {
    Vector3 lo, hi;
};

inline std::vector<BoxSpec> HouseBoxes() {
    std::vector<BoxSpec> out;
    auto box = [&](Vector3 lo, Vector3 hi) { out.push_back({lo, hi}); };
    const float storey = 3.0f, slab = 0.2f, wall = 0.2f, door = 1.6f;
    const float holeZ0 = -18, holeZ1 = -13.5f;
    // The staircase from storey s comes up through a hole in storey s + 1 at x from stairX[s].
    const float stairX[2] = {14, -18};
    for (int s = 0; s < 3; ++s) {
        const float y = storey * float(s);
        const float holeX0 = s > 0 ? stairX[s - 1] : 0, holeX1 = holeX0 + 4;
        if (s == 0) {
            box({-20, y - slab, -20}, {20, y, 20});
        } else {
            // The slab around the stairwell coming up from below.
            box({-20, y - slab, -20}, {holeX0, y, 20});
            box({holeX1, y - slab, -20}, {20, y, 20});
            box({holeX0, y - slab, holeZ1}, {holeX1, y, 20});
            box({holeX0, y - slab, -20}, {holeX1, y, holeZ0});
        }
        // Outer walls.
        box({-20, y, -20}, {20, y + storey - slab, -20 + wall});
        box({-20, y, 20 - wall}, {20, y + storey - slab, 20});
        box({-20, y, -20}, {-20 + wall, y + storey - slab, 20});
        box({20 - wall, y, -20}, {20, y + storey - slab, 20});
        // Inner walls every 10 m each way, a doorway in the middle of every 10 m of wall.
        for (int w = -1; w <= 1; ++w) {
            const float at = 10.0f * float(w);
            for (int seg = 0; seg < 4; ++seg) {
                const float a = -20 + 10.0f * float(seg), b = a + 10, mid = (a + b) / 2;
                box({at - wall / 2, y, a}, {at + wall / 2, y + storey - slab, mid - door / 2});
                box({at - wall / 2, y, mid + door / 2}, {at + wall / 2, y + storey - slab, b});
                box({a, y, at - wall / 2}, {mid - door / 2, y + storey - slab, at + wall / 2});
                box({mid + door / 2, y, at - wall / 2}, {b, y + storey - slab, at + wall / 2});
            }
        }
        // Stairs up to the next storey: fifteen steps of 0.2 m, 0.3 m deep, along +z.
        if (s < 2)
            for (int i = 0; i < 15; ++i)
                box({stairX[s], y, holeZ0 + 0.3f * float(i)},
                    {stairX[s] + 4, y + 0.2f * float(i + 1), holeZ0 + 0.3f * float(i + 1)});
    }
    return out;
}

}  // namespace hh::bench
