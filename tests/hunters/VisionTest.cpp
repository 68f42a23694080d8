/*
 * Checks what lets a hunter see the player and what turns her round to one close behind. A sight
 * case sets flags, layers or positions, runs a frame with Step() and reads vethra->SeePlayer,
 * which the eye writes during that frame. The cases of one test share a scene, so whatever one
 * case changes has to be set again by the next. The turning tests build a scene of their own, with
 * a trigger box hung behind the hunter and the player inside it, and measure her forward vector as
 * frames pass.
 */
#include <cmath>
#include <string>

#include "SensesTestSupport.h"
#include "hunters/EnemyBackEYE.h"
#include "platform/physics/Rigidbody.h"

using namespace hh;
using namespace hh::game;

namespace {

using Vision = test::SensesScene;

// Each pair brackets the limit. At difficulty 0, 14.0 squared is 196 and 14.2 squared is 201.64,
// so the range compared with the squared distance lies between them. Difficulty 9 shares the
// bracket of 4: a value above 4 gets the longest range.
TEST_F(Vision, the_sight_range_is_a_squared_distance_set_by_the_difficulty) {
    struct Case {
        int diff;
        float seenAt, unseenAt;  // metres straight ahead
    } cases[] = {{0, 14.0f, 14.2f}, {1, 19.9f, 20.05f}, {2, 26.4f, 26.5f}, {3, 28.2f, 28.3f}, {4, 36.0f, 36.1f},
                 {9, 36.0f, 36.1f}};
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        Settings::SetInt("Diff", c.diff);
        eye->Start();  // the range is taken when the eye opens
        PlayerAhead(c.seenAt);
        Step();
        EXPECT_TRUE(vethra->SeePlayer);
        PlayerAhead(c.unseenAt);
        Step();
        EXPECT_FALSE(vethra->SeePlayer);
    }
}

TEST_F(Vision, a_security_camera_keeps_its_own_range) {
    eye->isVethra = false;
    eye->isSecurityCamera = true;
    eye->SeeRange = 5;
    Step();
    EXPECT_FLOAT_EQ(eye->SeeRange, 5);
}

// The point of `axis` (0 x, 1 y) at depth 5 whose viewport coordinate is exactly `edge` (0 or 1).
bool FindEdge(const Camera& cam, int axis, float edge, Vector3& out) {
    // The first guess comes from the field of view: at 50 degrees, half the height at depth 5 is
    // tan(25 degrees) x 5, about 2.33, and the aspect scales that for x. It fits a camera at the
    // origin looking along +z, since p is passed on as a world point.
    const float halfY = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad) * 5;
    const float half = axis == 0 ? halfY * cam.aspect() : halfY;
    Vector3 p{0, 0, 5};
    float& coord = axis == 0 ? p.x : p.y;
    coord = edge == 1 ? half : -half;
    // Rounding can leave the guess some floats off the edge, so the coordinate creeps until the
    // viewport value matches exactly. The 4000 steps bound the search if no float matches, and the
    // caller asserts on the false.
    for (int i = 0; i < 4000; ++i) {
        const Vector3 v = cam.WorldToViewportPoint(p);
        const float got = axis == 0 ? v.x : v.y;
        if (got == edge) {
            out = p;
            return true;
        }
        // Step one float toward the edge.
        coord = std::nextafter(coord, (got < edge) ? 1e9f : -1e9f);
    }
    return false;
}

TEST_F(Vision, a_player_exactly_on_the_edge_of_the_view_is_not_seen_and_just_inside_is) {
    struct Case {
        int axis;
        float edge;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    eyeCam->fieldOfView = 50;
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " edge " << c.edge);
        Vector3 p;
        ASSERT_TRUE(FindEdge(*eyeCam, c.axis, c.edge, p));
        PlacePlayer(p);
        Step();
        EXPECT_FALSE(vethra->SeePlayer);

        // The next float inward lies strictly inside the view.
        float& coord = c.axis == 0 ? p.x : p.y;
        Vector3 v;
        // Neighbouring floats can round to the same viewport value, so a single step toward 0, the
        // middle of the view, may still land on the edge.
        do {
            coord = std::nextafter(coord, 0.0f);
            v = eyeCam->WorldToViewportPoint(p);
        } while ((c.axis == 0 ? v.x : v.y) == c.edge);
        PlacePlayer(p);
        Step();
        EXPECT_TRUE(vethra->SeePlayer);
    }
}

TEST_F(Vision, a_player_behind_the_eye_is_not_seen) {
    PlayerAhead(-5);
    // Set beforehand, so the test passes only if the eye clears the flag.
    vethra->SeePlayer = true;
    Step();
    EXPECT_FALSE(vethra->SeePlayer);
}

TEST_F(Vision, a_wall_on_the_sight_mask_blocks_and_one_off_it_does_not) {
    PlayerAhead(8);
    GameObject* wall = Wall({0, 0, 4}, kWallLayer);
    Step();
    EXPECT_FALSE(vethra->SeePlayer);
    // Wall and player stay where they are, so the layer alone accounts for the changed result.
    wall->setLayer(kOffMaskLayer);
    Step();
    EXPECT_TRUE(vethra->SeePlayer);
}

TEST_F(Vision, a_sight_mask_without_the_players_camera_never_sees) {
    helper->EnemyCam = LayerMask::Layer(kWallLayer);
    PlayerAhead(5);
    Step();
    EXPECT_FALSE(vethra->SeePlayer);
}

TEST_F(Vision, hiding_under_a_bed_or_in_a_hiding_place_beats_her_eyes) {
    struct Case {
        const char* name;
        bool bed, hide, closet;
        bool hunterSees;
    } cases[] = {{"in view", false, false, false, true},
                 {"under a bed", true, false, false, false},
                 {"in a hiding place", false, true, false, false},
                 {"in a closet with its door open", false, false, true, true}};
    PlayerAhead(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->HideOnBed = c.bed;
        player->PlayerHide = c.hide;
        player->HideOnCloset = c.closet;
        Step();
        EXPECT_EQ(vethra->SeePlayer, c.hunterSees);
    }
}

TEST_F(Vision, a_downed_or_arrow_struck_hunter_sees_nothing) {
    struct Case {
        bool ragdoll, arrow, sees;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    PlayerAhead(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ragdoll " << c.ragdoll << " arrow " << c.arrow);
        vethra->SpawnRagdoll = c.ragdoll;
        vethra->DieByArrow = c.arrow;
        Step();
        EXPECT_EQ(vethra->SeePlayer, c.sees);
    }
}

TEST_F(Vision, the_first_variant_flag_picks_the_eye_and_none_leaves_everything_alone) {
    eye->isVovuvad = true;  // after isVethra in the order
    PlayerAhead(5);
    Step();
    EXPECT_TRUE(vethra->SeePlayer);

    eye->isVethra = eye->isVovuvad = false;
    // The player is still in plain view at 5, so a flag left false shows that the eye wrote
    // nothing.
    vethra->SeePlayer = false;
    Step();
    EXPECT_FALSE(vethra->SeePlayer);
}

// ---- turning round to a player close behind ----

struct BackEye : test::FlowScene {
    GameObject* hunter = nullptr;
    GameObject* follow = nullptr;
    GameObject* body = nullptr;

    void SetUp() override {
        FlowScene::SetUp();
        hunter = scene->CreateObject("Vethra");
        GameObject* back = scene->CreateObject("BackEye", hunter);
        back->transform().setLocalPosition({0, 1, -1.5f});
        auto* volume = back->AddComponent<BoxCollider>();
        volume->setSize({8, 3, 8});  // she stays round the player while she turns
        volume->setIsTrigger(true);
        auto* backEye = back->AddComponent<EnemyBackEYE>();

        body = scene->CreateObject("Player");
        // The 0.2 to the side keeps the player from being exactly opposite her facing, which would
        // leave the direction of the turn undecided.
        body->transform().setPosition({0.2f, 1, -1.5f});
        body->AddComponent<SphereCollider>()->setRadius(0.4f);
        body->AddComponent<Rigidbody>()->setIsKinematic(true);
        follow = scene->CreateObject("FollowPoint", body);
        follow->transform().setLocalPosition({0, -1, 0});  // at her height
        backEye->FollowPoint = follow;
    }
    float facingDeg() const { return Vector3::Angle({0, 0, 1}, hunter->transform().forward()); }
};

TEST_F(BackEye, a_player_close_behind_turns_her_round_level_at_forty_radians_a_second) {
    // The first turn is one physics step's worth: 40 rad/s x 0.02 s.
    float before = facingDeg();
    // Stops at the first frame that changed her facing, with the angle from just before it in
    // before. If she never turns, 30 frames end the loop and the difference of 0 fails the check
    // below.
    for (int frame = 0; frame < 30 && facingDeg() == before; ++frame) {
        before = facingDeg();
        Step();
    }
    // 0.8 rad is about 45.8 degrees, far short of the roughly 172 she has to cover, so this step
    // is not cut short by reaching the player.
    EXPECT_NEAR(facingDeg() - before, 40 * 0.02f * kRad2Deg, 0.05f);
    EXPECT_NEAR(hunter->transform().forward().y, 0, 1e-5f);

    follow->transform().setLocalPosition({0, 0.8f, 0});  // above her: she still turns level
    Run(1);
    Vector3 toPlayer = follow->transform().position() - hunter->transform().position();
    toPlayer.y = 0;
    EXPECT_LT(Vector3::Angle(hunter->transform().forward(), toPlayer), 1);
    EXPECT_NEAR(hunter->transform().forward().y, 0, 1e-5f);
}

TEST_F(BackEye, only_the_player_turns_her) {
    // Nothing but the name differs from the test above, so the trigger must tell the player by it.
    body->setName("Crate");
    Run(0.5);
    EXPECT_LT(facingDeg(), 0.01f);
}

}  // namespace
