#include "platform/render/LitGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace hh {

namespace {

// The uniform grid the cells are measured against: 0.4 m, down to half that as
// the lamp comes within 0.5 m of the box (its pool of light on the face grows
// small and sharp), a whole number of cells from a few counts along each side.
constexpr float kLitCell = 0.4f;
// From one cell to the next along an axis the size grows at most this much.
constexpr float kLitGrowth = 1.5f;
// The part of the uniform grid's worst error a graded cell may make, leaving room
// for the cuts' rounding to steps of the box and for the cells off the line through the foot.
constexpr float kErrorShare = 0.9f;
// Light a cell may be off by whatever the uniform grid did, as a part of the lamp's full
// light: a lamp a metre or more from a face lights it so evenly that the uniform grid
// was far finer than that there, and the eye sees no step this small (the stylizer's
// palette has none so fine).
constexpr float kUnseenError = 0.012f;

// The faces of a box (in Mesh::GridBox's order) that a point lies in front of,
// given the point in the box's own space (the unit box about its origin).
unsigned facesFacing(const Vector3& local) {
    return (local.z > 0.5f ? 1u : 0u) | (local.z < -0.5f ? 2u : 0u) | (local.x > 0.5f ? 4u : 0u) |
           (local.x < -0.5f ? 8u : 0u) | (local.y > 0.5f ? 16u : 0u) | (local.y < -0.5f ? 32u : 0u);
}

// The two faces across axis a (0 x, 1 y, 2 z).
unsigned facesAcross(int a) { return a == 0 ? 0x0cu : a == 1 ? 0x30u : 0x03u; }

// At least `wanted` cells, from a few counts so that boxes of like sizes share a mesh.
int cellsAlong(float wanted) {
    static const int steps[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
    for (int s : steps)
        if (float(s) >= wanted) return s;
    return 64;
}

// A length rounded to an eighth of an octave, so that a lamp swaying a little
// keeps its grid.
float rounded(float metres) { return std::exp2(std::round(std::log2(std::max(metres, 0.02f)) * 8) / 8); }

// A lamp's light along a line on a face, x metres from the point of the line
// nearest the lamp: the lamp stands `height` over the face's plane and `aside`
// off the line within it. The diffuse term of the surface shader, colour left out.
struct LineLight {
    float height, aside2, invRange2;
    float at(float x) const {
        const float d2 = x * x + height * height + aside2;
        const float k = d2 * invRange2;
        const float q = std::clamp(1 - k, 0.0f, 1.0f);
        return height / std::sqrt(d2) * q * q / (1 + 4 * k);
    }
    // How far the light at the middle of a cell from x to x + w lies from what its ends spread there.
    float error(float x, float w) const { return std::fabs(0.5f * (at(x) + at(x + w)) - at(x + 0.5f * w)); }
    // The worst error of a cell that wide from x on out. Cells of the grid's other axis grow as
    // well, so a cell at x also lies at every distance past x from the foot, and there at any
    // angle to the way towards the foot: it meets the light's bend along that way and across
    // it (the slope over the distance). The light bends most at the foot and on a ring about
    // a lamp's height around it; past two heights it only flattens, so that is as far as it
    // need be looked at.
    float errorFrom(float x, float w) const {
        const float flat = 2 * std::sqrt(height * height + aside2);
        const float step = std::max(0.5f * w, (flat - x) / 32);  // no finer than the cell needs, nor too many
        float worst = 0;
        for (float r = x;; r += step) {
            const float across = std::fabs(at(r + 0.25f * w) - at(r - 0.25f * w)) * 2 / w / std::max(r, 0.5f * w);
            worst = std::max({worst, error(r, w), across * w * w / 8});
            if (r >= flat) return worst;
        }
    }
};

// Cuts across one axis of a face, `size` metres long, about the foot (0 to 1 along
// it): from there each cell as large as it may be while its light stays within
// `share` of the worst error a uniform grid of cells `uniform` across makes on that
// line, and at most kLitGrowth times the one before. The foot is snapped to half a
// uniform cell, so a lamp carried about changes the cuts only now and then.
Mesh::AxisCuts cutsAlong(float foot, float size, float uniform, const LineLight& light) {
    constexpr int steps = Mesh::kCutSteps;
    const float metre = float(steps) / size, bit = size / float(steps);  // steps per metre, metres per step
    const int snap = std::max(1, int(0.5f * uniform * metre));
    const int at = int(std::lround(std::clamp(foot, 0.0f, 1.0f) * float(steps) / float(snap))) * snap;
    // The light is alike on both sides of the foot: the worst of the uniform grid shows
    // on one, within a few heights of the lamp (further out it only flattens).
    const float reach = std::min(float(std::max(at, steps - at)) * bit,
                                 3 * std::sqrt(light.height * light.height + light.aside2) + 2 * uniform);
    float allowed = 0;
    for (float x = -uniform; x < reach; x += 0.5f * uniform) allowed = std::max(allowed, light.error(x, uniform));
    allowed = std::max(allowed * kErrorShare, kUnseenError);
    Mesh::AxisCuts cuts;
    auto cut = [&](int k) {
        if (k > 0 && k < steps) cuts.set(size_t(k));
    };
    cut(at);
    for (int side : {1, -1}) {
        float widest = uniform * metre * kLitGrowth;
        for (int k = at; side > 0 ? k < steps : k > 0;) {
            const float x = float(std::abs(k - at)) * bit;
            int w = std::max(1, int(widest));
            while (w > 1 && light.errorFrom(x, float(w) * bit) > allowed) w -= std::max(1, w / 8);
            k += side * w;
            cut(k);
            widest = float(w) * kLitGrowth;
        }
    }
    return cuts;
}

// Enough for every lit face of a busy view (a few thousand boxes under eight lamps),
// so a still view works none of them out again; about 4 MB when full.
constexpr size_t kKnownCuts = 1 << 15;

// cutsAlong once for each of its inputs met lately (they come in steps, so a lamp
// standing still or drifting a little asks for the same ones frame after frame).
Mesh::AxisCuts knownCutsAlong(float foot, float size, float uniform, const LineLight& light) {
    const int snap = std::max(1, int(0.5f * uniform * float(Mesh::kCutSteps) / size));
    const uint64_t at = uint64_t(std::lround(std::clamp(foot, 0.0f, 1.0f) * float(Mesh::kCutSteps) / float(snap)));
    struct Key {
        uint64_t at;
        float size, uniform, height, aside2, invRange2;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.at;
            for (float f : {k.size, k.uniform, k.height, k.aside2, k.invRange2}) h = h * 0x9e3779b97f4a7c15ull + std::bit_cast<uint32_t>(f);
            return size_t(h ^ (h >> 29));
        }
    };
    static auto* known = new std::unordered_map<Key, Mesh::AxisCuts, Hash>;  // kept past exit
    const Key key{at, size, uniform, light.height, light.aside2, light.invRange2};
    if (auto it = known->find(key); it != known->end()) return it->second;
    if (known->size() >= kKnownCuts) known->clear();
    return (*known)[key] = cutsAlong(foot, size, uniform, light);
}

}  // namespace

std::shared_ptr<const Mesh> LitGrid(const Matrix4x4& m, std::span<const GridLamp> lamps, const Vector3& eye) {
    const Matrix4x4 toLocal = m.inverse();
    const unsigned seen = facesFacing(toLocal.MultiplyPoint3x4(eye));
    float size[3];
    for (int a = 0; a < 3; ++a) size[a] = std::max(1e-4f, std::sqrt(m.at(0, a) * m.at(0, a) + m.at(1, a) * m.at(1, a) + m.at(2, a) * m.at(2, a)));
    std::array<Mesh::AxisCuts, 3> cuts;
    for (const GridLamp& lamp : lamps) {
        const Vector3 local = toLocal.MultiplyPoint3x4(lamp.position);
        const float p[3] = {local.x, local.y, local.z};
        float out[3];  // how far the lamp stands out of the box along each axis, in metres
        for (int a = 0; a < 3; ++a) out[a] = std::max(0.0f, std::fabs(p[a]) - 0.5f) * size[a];
        const float cell = kLitCell * std::clamp(lamp.distance, 0.5f, 1.0f);
        // Each face seen that the lamp lights is graded along its two axes about the lamp's foot on it.
        for (int n = 0; n < 3; ++n) {
            if (!(seen & facesFacing(local) & facesAcross(n))) continue;
            for (int a = 0; a < 3; ++a) {
                if (a == n) continue;
                const int b = 3 - a - n;
                const LineLight light{rounded(out[n]), out[b] > 0 ? rounded(out[b]) * rounded(out[b]) : 0, lamp.invRange2};
                const float uniform = size[a] / float(cellsAlong(size[a] / cell));
                cuts[size_t(a)] |= knownCutsAlong(p[a] + 0.5f, size[a], uniform, light);
            }
        }
    }
    if (cuts[0].none() && cuts[1].none() && cuts[2].none()) return Mesh::Box();
    return Mesh::CutBox(cuts, seen);
}

}  // namespace hh
