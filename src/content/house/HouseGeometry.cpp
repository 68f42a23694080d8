/*
 * Turns sizes and positions into plain rectangles and boxes, without touching a scene. Subtract
 * splits floor rectangles around a hole, CutWall splits a wall around its openings, and MakeStairs
 * stacks up step blocks. CutWall and MakeStairs check their input before they append to `out`, so
 * a false return leaves `out` as it was and puts the reason in `fault`.
 */
#include "content/house/HouseGeometry.h"

#include <algorithm>
#include <cmath>

namespace hh::content {

namespace {
// Lengths up to a tenth of a millimetre count as nothing, so rounding makes no sliver pieces and
// touching edges pass as touching.
constexpr float kEps = 1e-4f;
}

// The four strips don't overlap, so area is kept: a 4 by 4 piece with a 2 by 2 hole in its middle
// gives two strips of 4 by 1 and two of 1 by 2, 12 in all. Several holes are cut by feeding the
// result back in.
std::vector<Rect> Subtract(const std::vector<Rect>& pieces, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& p : pieces) {
        const float ix0 = std::max(p.x0, hole.x0), ix1 = std::min(p.x1, hole.x1);
        const float iz0 = std::max(p.z0, hole.z0), iz1 = std::min(p.z1, hole.z1);
        // The hole misses this piece or only touches its edge, so the piece stays whole.
        if (ix1 - ix0 <= kEps || iz1 - iz0 <= kEps) {
            out.push_back(p);
            continue;
        }
        // full-length strips below and above the hole, short ones beside it
        if (iz0 - p.z0 > kEps) out.push_back({p.x0, p.z0, p.x1, iz0});
        if (p.z1 - iz1 > kEps) out.push_back({p.x0, iz1, p.x1, p.z1});
        if (ix0 - p.x0 > kEps) out.push_back({p.x0, iz0, ix0, iz1});
        if (p.x1 - ix1 > kEps) out.push_back({ix1, iz0, p.x1, iz1});
    }
    return out;
}

bool CutWall(const WallSpec& w, std::vector<WallPiece>& out, std::string& fault) {
    const bool alongX = std::fabs(w.z1 - w.z0) < kEps;
    const bool alongZ = std::fabs(w.x1 - w.x0) < kEps;
    // Both are true for a wall without length and both false for a slanted one, so one comparison
    // turns away the two cases.
    if (alongX == alongZ) {
        fault = "a wall runs along x or along z and has a length";
        return false;
    }
    // Written as negations so that a NaN fails too.
    if (!(w.thick > 0) || !(w.height > 0)) {
        fault = "a wall needs a thickness and a height";
        return false;
    }
    const float length = alongX ? std::fabs(w.x1 - w.x0) : std::fabs(w.z1 - w.z0);
    const float sign = alongX ? (w.x1 > w.x0 ? 1.0f : -1.0f) : (w.z1 > w.z0 ? 1.0f : -1.0f);
    std::vector<WallOpening> gaps = w.openings;
    // Sorted by centre, each gap needs checking only against the end of the one before it, and the
    // second loop can walk the wall from start to end.
    std::sort(gaps.begin(), gaps.end(), [](auto& a, auto& b) { return a.at < b.at; });
    float prev = 0;
    for (auto& g : gaps) {
        if (g.at - g.width / 2 < prev - kEps || g.at + g.width / 2 > length + kEps || g.width <= 0 ||
            g.sill < 0 || g.sill + g.height > w.height + kEps) {
            fault = "an opening at " + std::to_string(g.at) + " overlaps another or leaves the wall";
            return false;
        }
        prev = g.at + g.width / 2;
    }
    // a piece from distance a to b along the wall, from height y0 to y1
    auto piece = [&](float a, float b, float y0, float y1) {
        // Empty pieces are dropped here, so the callers below needn't ask whether a door has a
        // sill or a gap starts at the wall's end.
        if (b - a <= kEps || y1 - y0 <= kEps) return;
        // Distances count from the wall's start, whichever way it runs: on a wall from x 4 to x 0,
        // distance 1 lies at x 3.
        const float mid = (a + b) / 2 * sign;
        Vector3 c{alongX ? w.x0 + mid : w.x0, w.base + (y0 + y1) / 2, alongX ? w.z0 : w.z0 + mid};
        Vector3 s{alongX ? b - a : w.thick, y1 - y0, alongX ? w.thick : b - a};
        out.push_back({c, s});
    };
    float cursor = 0;
    for (auto& g : gaps) {
        const float a = g.at - g.width / 2, b = g.at + g.width / 2;
        // Solid wall before the gap, then the part under the sill, then the part over the top. A 2
        // m high, 1 m wide door at 2 in a wall 4 long and 2.8 high leaves 0 to 1.5 at full height,
        // a 0.8 m lintel, and 1.5 to 4 less the gap, from 2.5 on.
        piece(cursor, a, 0, w.height);
        piece(a, b, 0, g.sill);
        piece(a, b, g.sill + g.height, w.height);
        cursor = b;
    }
    piece(cursor, length, 0, w.height);
    return true;
}

bool MakeStairs(const StairSpec& s, std::vector<WallPiece>& out, std::string& fault) {
    if (s.steps < 1 || s.steps > 60 || !(s.rise > 0) || !(s.run > 0) || !(s.width > 0)) {
        fault = "stairs need 1 to 60 steps with a rise, a run and a width";
        return false;
    }
    Vector3 along, across;
    if (s.dir == "+z") along = {0, 0, 1}, across = {1, 0, 0};
    else if (s.dir == "-z") along = {0, 0, -1}, across = {1, 0, 0};
    else if (s.dir == "+x") along = {1, 0, 0}, across = {0, 0, 1};
    else if (s.dir == "-x") along = {-1, 0, 0}, across = {0, 0, 1};
    else {
        fault = "stairs go \"+x\", \"-x\", \"+z\" or \"-z\"";
        return false;
    }
    // Each block stands on the foot level and reaches up to its own tread, so there is no hollow
    // underneath. With rise 0.2 and run 0.28, the third block is 0.6 high, centred 0.3 up and 0.7
    // along.
    for (int i = 0; i < s.steps; ++i) {
        const float top = s.rise * float(i + 1);
        Vector3 c = Vector3{s.x, s.y + top / 2, s.z} + along * (s.run * (float(i) + 0.5f));
        Vector3 size = across * s.width + along * s.run;
        // Going "-x" or "-z" makes the run negative, and a box size must be positive.
        size = {std::fabs(size.x), top, std::fabs(size.z)};
        out.push_back({c, size});
    }
    return true;
}

}  // namespace hh::content
