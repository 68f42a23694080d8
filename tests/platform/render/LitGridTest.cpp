// The grids matte boxes are lit per vertex from: as smooth as the uniform grid
// the house had before (cells of 0.4 m, 0.2 m within 0.5 m of a lamp) for far
// fewer triangles, no cracks where faces meet, and a lamp carried about does
// not fill the mesh cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/render/LitGrid.h"
#include "platform/render/Mesh.h"

namespace hh {
namespace {

// A lamp's diffuse light at p on a face of normal n, as the surface shader works it out.
float lampLight(const Vector3& p, const Vector3& n, const Vector3& lamp, float range) {
    const Vector3 d = lamp - p;
    const float dist2 = d.sqrMagnitude();
    const float k = dist2 / (range * range);
    const float q = std::clamp(1 - k, 0.0f, 1.0f);
    return std::max(Vector3::Dot(n, d) / std::sqrt(dist2), 0.0f) * q * q / (1 + 4 * k);
}

float distanceToBox(const Vector3& p, const Vector3& centre, const Vector3& size) {
    float out2 = 0;
    for (int a = 0; a < 3; ++a) {
        const float out = std::max(std::fabs(p[a] - centre[a]) - size[a] * 0.5f, 0.0f);
        out2 += out * out;
    }
    return std::sqrt(out2);
}

// The uniform grid of before: one cell count per axis for every face seen.
std::shared_ptr<const Mesh> uniformGrid(const Vector3& size, float lampDistance, unsigned seen) {
    const float cell = 0.4f * std::clamp(lampDistance, 0.5f, 1.0f);
    auto cells = [&](float s) {
        for (int n : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64})
            if (float(n) >= s / cell) return n;
        return 64;
    };
    return Mesh::GridBox(cells(size.x), cells(size.y), cells(size.z), seen);
}

// The worst gap between the light the grid's corners spread over the face of normal n
// (linear across each triangle, as the rasterizer does) and the light worked out at each point.
float worstError(const Mesh& grid, const Matrix4x4& m, const Vector3& n, const Vector3& lamp, float range) {
    float worst = 0;
    for (size_t t = 0; t < grid.triangles.size(); t += 3) {
        if (Vector3::Dot(grid.normals[grid.triangles[t]], n) < 0.99f) continue;
        Vector3 p[3];
        float lit[3];
        for (int c = 0; c < 3; ++c) {
            p[c] = m.MultiplyPoint3x4(grid.vertices[grid.triangles[t + size_t(c)]]);
            lit[c] = lampLight(p[c], n, lamp, range);
        }
        constexpr int steps = 8;
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; i + j <= steps; ++j) {
                const float a = float(i) / steps, b = float(j) / steps, c = 1 - a - b;
                const Vector3 at = p[0] * a + p[1] * b + p[2] * c;
                worst = std::max(worst, std::fabs(lit[0] * a + lit[1] * b + lit[2] * c - lampLight(at, n, lamp, range)));
            }
    }
    return worst;
}

size_t trianglesFacing(const Mesh& grid, const Vector3& n) {
    size_t count = 0;
    for (size_t t = 0; t < grid.triangles.size(); t += 3) count += Vector3::Dot(grid.normals[grid.triangles[t]], n) > 0.99f;
    return count;
}

std::shared_ptr<const Mesh> gridFor(const Matrix4x4& m, const Vector3& centre, const Vector3& size,
                                    std::initializer_list<Vector3> lamps, const Vector3& eye, float range = 5) {
    std::vector<GridLamp> reaching;
    for (const Vector3& l : lamps) reaching.push_back({l, distanceToBox(l, centre, size), 1 / (range * range)});
    return LitGrid(m, reaching, eye);
}

TEST(LitGrids, follow_a_lamp_near_a_face_as_closely_as_the_uniform_grid_did_for_far_fewer_triangles) {
    // A wall 5 m long and 3 m high, 0.2 m thick, its face towards the room at z = -0.1; the
    // lamp stands in the room at various heights over the face and the eye looks at it.
    const Vector3 centre{0, 1.5f, 0}, size{5, 3, 0.2f}, face{0, 0, -1};
    const Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::identity(), size);
    const Vector3 eye{0.5f, 1.6f, -3};
    const unsigned seen = 0x02;
    struct Case {
        Vector3 lamp;
        float range;
        int fewer;  // at least this many times fewer triangles than the uniform grid
    };
    // Lamps near the face: at worst as far off as the uniform grid.
    const Case near[] = {
        {{0.3f, 1.2f, -0.25f}, 4, 4},    // a candle close to the wall: a small sharp pool
        {{-1.1f, 2.2f, -0.6f}, 5, 3},    // a wall lamp
        {{2.4f, 0.4f, -1.0f}, 6, 2},     // near the wall's end, low
        {{1.7f, 2.9f, -0.45f}, 3.5f, 4}, // just under the ceiling, a short reach
    };
    for (const Case& c : near) {
        const float d = distanceToBox(c.lamp, centre, size);
        const auto graded = gridFor(m, centre, size, {c.lamp}, eye, c.range);
        const auto uniform = uniformGrid(size, d, seen);
        const float before = worstError(*uniform, m, face, c.lamp, c.range);
        const float after = worstError(*graded, m, face, c.lamp, c.range);
        EXPECT_LE(after, before * 1.0001f) << "lamp at " << c.lamp.x << " " << c.lamp.y << " " << c.lamp.z;
        EXPECT_LE(trianglesFacing(*graded, face) * size_t(c.fewer), trianglesFacing(*uniform, face))
            << "lamp at " << c.lamp.x << " " << c.lamp.y << " " << c.lamp.z;
    }
    // The ceiling lamp across the room lights the wall so evenly that the uniform grid was
    // off by 1% of the lamp's full light at worst; this one may be off by 2%, no more.
    const Vector3 across{0.0f, 1.5f, -2.0f};
    const auto graded = gridFor(m, centre, size, {across}, eye, 8);
    EXPECT_LE(worstError(*graded, m, face, across, 8), 0.02f);
    EXPECT_LT(trianglesFacing(*graded, face) * 2, trianglesFacing(*uniformGrid(size, 1.9f, seen), face));
}

TEST(LitGrids, a_ceiling_under_its_lamp_takes_hundreds_of_triangles_not_thousands) {
    // The bedroom's ceiling: a slab 6 m by 5 m, its lamp hanging 0.4 m under it, seen from below.
    const Vector3 centre{0, 2.6f, 0}, size{6, 0.2f, 5};
    const Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::identity(), size);
    const Vector3 lamp{0.8f, 2.1f, -0.6f};
    const auto grid = gridFor(m, centre, size, {lamp}, {0, 1.6f, 1});
    EXPECT_LT(grid->triangles.size() / 3, 700u);
    EXPECT_GT(trianglesFacing(*grid, {0, -1, 0}), 100u) << "still graded about the lamp";
    EXPECT_EQ(trianglesFacing(*grid, {0, 1, 0}), 2u) << "its top is out of sight: one cell";
    EXPECT_EQ(trianglesFacing(*grid, {1, 0, 0}), 2u);
}

// Where two faces of a box that are both cut meet, each puts the same corners along their edge.
// (A face left whole is out of sight and culled: nothing to open a crack against.)
void expectEdgesMeet(const Mesh& grid) {
    auto key = [](const Vector3& p) { return std::array{std::lround(p.x * 4096), std::lround(p.y * 4096), std::lround(p.z * 4096)}; };
    auto cut = [&](int a, float s) {
        Vector3 n;
        (a == 0 ? n.x : a == 1 ? n.y : n.z) = s * 2;
        return trianglesFacing(grid, n) > 2;
    };
    int edges = 0, cutEdges = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            for (float sa : {-0.5f, 0.5f})
                for (float sb : {-0.5f, 0.5f}) {
                    if (!cut(a, sa) || !cut(b, sb)) continue;
                    ++edges;
                    std::set<std::array<long, 3>> onA, onB;
                    for (size_t i = 0; i < grid.vertices.size(); ++i) {
                        const Vector3 p = grid.vertices[i], n = grid.normals[i];
                        if (std::fabs(p[a] - sa) > 1e-6f || std::fabs(p[b] - sb) > 1e-6f) continue;
                        if (n[a] * sa > 0.49f) onA.insert(key(p));
                        if (n[b] * sb > 0.49f) onB.insert(key(p));
                    }
                    cutEdges += onA.size() > 2;
                    EXPECT_EQ(onA, onB) << "edge of axes " << a << " and " << b;
                }
    EXPECT_GT(edges, 0);
    EXPECT_GT(cutEdges, 0) << "some edge is cut along its length";
}

TEST(LitGrids, faces_seen_together_share_their_cuts_with_several_lamps_so_no_crack_opens) {
    // A wardrobe seen from a corner (three faces at once), two lamps in front of different faces.
    const Vector3 centre{0, 1, 0}, size{1.2f, 2, 0.6f};
    const Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::Euler(0, 30, 0), size);
    const Vector3 eye{2.5f, 2.6f, -2.5f};
    const Vector3 local = m.inverse().MultiplyPoint3x4(eye);
    ASSERT_TRUE(std::fabs(local.x) > 0.5f && local.y > 0.5f && std::fabs(local.z) > 0.5f) << "three faces in sight";
    const auto grid = gridFor(m, centre, size, {{0.9f, 1.8f, -0.7f}, {-1.2f, 0.5f, 0.4f}}, eye);
    expectEdgesMeet(*grid);
    for (std::array<Mesh::AxisCuts, 3> cuts : {std::array<Mesh::AxisCuts, 3>{0x0123'4567'89ab'cdefull, 0x10, ~0ull},
                                               std::array<Mesh::AxisCuts, 3>{0x1110, 1ull << 63, 0x8000'0001'0000'0000ull}})
        expectEdgesMeet(*Mesh::CutBox(cuts));
}

TEST(LitGrids, faces_out_of_sight_or_of_every_lamp_stay_whole) {
    const Vector3 centre{0, 1.5f, 0}, size{5, 3, 0.2f};
    const Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::identity(), size);
    // The lamp behind the wall, the eye in front: the face seen is lit by nothing.
    EXPECT_EQ(gridFor(m, centre, size, {{0, 1.5f, 1}}, {0, 1.6f, -3}), Mesh::Box());
    // Seen from inside the wall (a camera clipping through it): no face is seen.
    EXPECT_EQ(gridFor(m, centre, size, {{0, 1.5f, -1}}, {0, 1.6f, 0}), Mesh::Box());
    // Only the face the eye sees is cut, though the lamp lights the wall's end as well.
    const auto grid = gridFor(m, centre, size, {{2.8f, 1.5f, -1}}, {0, 1.6f, -3});
    EXPECT_GT(trianglesFacing(*grid, {0, 0, -1}), 2u);
    for (Vector3 n : {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, -1, 0}})
        EXPECT_EQ(trianglesFacing(*grid, n), 2u);
}

TEST(LitGrids, a_lamp_carried_along_a_wall_changes_its_grid_only_now_and_then_and_the_cache_stays_bounded) {
    const Vector3 centre{0, 1.5f, 0}, size{8, 3, 0.2f};
    const Matrix4x4 m = Matrix4x4::TRS(centre, Quaternion::identity(), size);
    auto gridAt = [&](const Vector3& lamp) { return gridFor(m, centre, size, {lamp}, lamp + Vector3{0, 0.3f, -0.3f}); };
    // Held up and swaying a centimetre about: one grid all along, or two where it is held on the
    // line between two (both kept, so neither is made again).
    for (const Vector3 held : {Vector3{0.4f, 1.3f, -0.7f}, Vector3{-1.37f, 0.52f, -0.35f}, Vector3{2.9f, 2.2f, -1.1f}}) {
        std::set<const Mesh*> grids;
        for (int frame = 0; frame < 100; ++frame) {
            const float sway = 0.01f * std::sin(float(frame));
            grids.insert(gridAt(held + Vector3{sway, -sway, sway}).get());
        }
        EXPECT_LE(grids.size(), 2u) << "held at " << held.x << " " << held.y << " " << held.z;
    }
    // Walked 4 m along the wall, a frame every 2.5 cm: a new grid at most every other frame.
    const Mesh* last = nullptr;
    int changes = 0;
    for (int frame = 0; frame < 160; ++frame) {
        const auto grid = gridAt({-2 + 0.025f * float(frame), 1.3f + 0.01f * std::sin(float(frame)), -0.7f});
        changes += grid.get() != last;
        last = grid.get();
    }
    EXPECT_LE(changes, 80);
    EXPECT_LE(Mesh::CutBoxesKept(), Mesh::kCutBoxesKept);
    // However many the lamp makes, the cache keeps no more than its bound, the most recent in it.
    std::weak_ptr<const Mesh> first, recent;
    for (unsigned long long k = 0; k < Mesh::kCutBoxesKept + 40; ++k) {
        const auto grid = Mesh::CutBox({k << 1, 0, 2});
        if (k == 0) first = grid;
        recent = grid;
    }
    EXPECT_EQ(Mesh::CutBoxesKept(), Mesh::kCutBoxesKept);
    EXPECT_TRUE(first.expired()) << "the least recently used went first";
    EXPECT_EQ(Mesh::CutBox({(Mesh::kCutBoxesKept + 39ull) << 1, 0, 2}), recent.lock()) << "the most recent is kept and shared";
}

}  // namespace
}  // namespace hh
