// Floors with holes, walls with openings and stairs, on their own.
#include <gtest/gtest.h>

#include <cmath>

#include "content/house/HouseGeometry.h"

namespace hh::content::test {

TEST(HouseGeometryTest, a_hole_leaves_exactly_the_floor_around_it) {
    struct Case {
        Rect hole;
        float area;
        size_t pieces;
    };
    const Rect floor{0, 0, 10, 6};
    // The expected area is 60 less the part of the hole that lies on the floor. The corner hole is
    // clipped to 0..3 on both axes, so it takes 9 and leaves 51.
    for (auto [hole, area, pieces] : std::vector<Case>{{{2, 2, 4, 4}, 56, 4},      // inside
                                                      {{-1, -1, 3, 3}, 51, 2},    // over a corner
                                                      {{20, 20, 21, 21}, 60, 1},  // elsewhere
                                                      {{-1, -1, 11, 7}, 0, 0}}) {  // all of it
        auto out = Subtract({floor}, hole);
        float sum = 0;
        for (auto& r : out) {
            sum += r.area();
            // The comparisons are strict, so a piece may share an edge with the hole without
            // counting as covering it.
            EXPECT_FALSE(r.x0 < hole.x1 && r.x1 > hole.x0 && r.z0 < hole.z1 && r.z1 > hole.z0) << "a piece covers the hole";
        }
        EXPECT_NEAR(sum, area, 1e-3f);
        EXPECT_EQ(out.size(), pieces);
    }
}

TEST(HouseGeometryTest, a_wall_leaves_its_doorway_and_window_open) {
    // An opening is given by its middle along the wall, width, height and sill. The doorway spans
    // 2.5 to 3.5 and reaches 2.1 high; the window spans 6.4 to 7.6 between the heights 0.9 and
    // 2.0.
    WallSpec w{0, 0, 10, 0, 0.2f, 2.8f, 0, {{3, 1, 2.1f, 0}, {7, 1.2f, 1.1f, 0.9f}}};
    std::vector<WallPiece> pieces;
    std::string fault;
    ASSERT_TRUE(CutWall(w, pieces, fault)) << fault;
    // The wall runs along x, so z is left out. A point exactly on the border of a piece counts as
    // open, which is why the probes keep away from the edges.
    auto solidAt = [&](float x, float y) {
        for (auto& p : pieces)
            if (std::fabs(x - p.center.x) < p.size.x / 2 && std::fabs(y - p.center.y) < p.size.y / 2) return true;
        return false;
    };
    EXPECT_FALSE(solidAt(3, 1.0f)) << "doorway";
    EXPECT_TRUE(solidAt(3, 2.5f)) << "above the doorway";
    EXPECT_FALSE(solidAt(7, 1.4f)) << "window";
    EXPECT_TRUE(solidAt(7, 0.5f)) << "under the window";
    EXPECT_TRUE(solidAt(1, 1.0f));
    EXPECT_TRUE(solidAt(9.5f, 1.0f));
}

TEST(HouseGeometryTest, walls_and_stairs_that_cannot_be_built_are_refused_with_a_reason) {
    std::vector<WallPiece> out;
    std::string fault;
    EXPECT_FALSE(CutWall({0, 0, 3, 3, 0.2f, 2.8f, 0, {}}, out, fault)) << "diagonal";
    // Centred at 3.8 and 1 wide, the opening would reach 4.3 on a wall that ends at 4.
    EXPECT_FALSE(CutWall({0, 0, 4, 0, 0.2f, 2.8f, 0, {{3.8f, 1, 2, 0}}}, out, fault)) << "opening past the end";
    // The openings cover 0.5 to 1.5 and 1 to 2, so they share the stretch from 1 to 1.5.
    EXPECT_FALSE(CutWall({0, 0, 4, 0, 0.2f, 2.8f, 0, {{1, 1, 2, 0}, {1.5f, 1, 2, 0}}}, out, fault)) << "overlap";
    EXPECT_FALSE(CutWall({0, 0, 4, 0, 0.2f, 2.0f, 0, {{1, 1, 2.5f, 0}}}, out, fault)) << "taller than the wall";
    EXPECT_FALSE(fault.empty());
    StairSpec bad;
    // A direction has to name a horizontal axis with its sign, like the "+z" used in the next
    // test.
    bad.dir = "up";
    EXPECT_FALSE(MakeStairs(bad, out, fault));
}

TEST(HouseGeometryTest, stairs_climb_one_rise_per_step_to_the_next_floor) {
    StairSpec s;
    s.x = 8, s.y = 0, s.z = 6.4f, s.dir = "+z";
    std::vector<WallPiece> steps;
    std::string fault;
    ASSERT_TRUE(MakeStairs(s, steps, fault));
    // Step count, rise and depth are left at StairSpec's defaults: 15 steps of 0.2 climb 3.0.
    ASSERT_EQ(steps.size(), 15u);
    for (size_t i = 0; i < steps.size(); ++i) {
        // The top is checked, not the centre, so a step may be of any thickness: the first top is
        // at 0.2, the last at 3.0.
        EXPECT_NEAR(steps[i].center.y + steps[i].size.y / 2, 0.2f * float(i + 1), 1e-4f);
        // Steps advance by 0.28 along +z from the start, each centred half a depth in: 6.54, 6.82
        // and so on.
        EXPECT_NEAR(steps[i].center.z, 6.4f + 0.28f * (float(i) + 0.5f), 1e-4f);
    }
}

}  // namespace hh::content::test
