#include <cmath>

#include "PhysicsFixture.h"

namespace hh::test {
namespace {

// A player capsule (2 m tall, 0.5 m radius, feet at the object's origin) on a floor at y = 0,
// walking by a fixed displacement each physics step with a little gravity.
class ControllerTest : public PhysicsTest {
protected:
    ControllerTest() {
        Floor();
        player = scene->CreateObject("Player");
        player->transform().setPosition({0, 0.1f, 0});
        cc = player->AddComponent<CharacterController>();
        cc->setCenter({0, 1, 0});
        ear = player->AddComponent<PhysicsEar>();
        player->AddComponent<FixedDriver>()->step = [this] {
            lastFlags = cc->Move(walk * Time::fixedDeltaTime() + Vector3{0, -fall * Time::fixedDeltaTime(), 0});
            groundedLog.push_back(cc->isGrounded());
        };
    }
    Vector3 feet() const { return player->transform().position(); }

    GameObject* player;
    CharacterController* cc;
    PhysicsEar* ear;
    Vector3 walk;       // m/s
    float fall = 2.0f;  // m/s, steady: enough to keep it on the ground
    int lastFlags = 0;
    std::vector<bool> groundedLog;
};

TEST_F(ControllerTest, it_is_grounded_on_a_floor_and_stands_a_skin_width_above_it) {
    Steps(10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(lastFlags & CollisionBelow);
    EXPECT_NEAR(feet().y, cc->skinWidth(), 0.01f);
    // Standing still it reports no speed.
    EXPECT_LT(cc->velocity().sqrMagnitude(), 1e-6f);
}

struct StepCase {
    const char* what;
    float height;  // of the block in its way [m]
    bool climbs;
};

TEST_F(ControllerTest, it_climbs_a_step_up_to_its_step_offset_but_not_a_ledge) {
    const StepCase cases[] = {
        {"a 0.3 m step", 0.3f, true},
        {"a 0.15 m step", 0.15f, true},
        {"a 1 m ledge", 1.0f, false},
        {"a 0.5 m ledge", 0.5f, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* block = Box("Block", {0, c.height / 2, 7}, {4, c.height, 10});
        player->transform().setPosition({0, 0.1f, 0});
        walk = {0, 0, 1.5f};
        Steps(150);
        if (c.climbs) {
            EXPECT_GT(feet().z, 2.5f);
            EXPECT_NEAR(feet().y, c.height + cc->skinWidth(), 0.02f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // Held at the face of the block (at z = 2), standing on the floor.
            EXPECT_LT(feet().z, 2 - cc->radius() + 0.01f);
            EXPECT_GT(feet().z, 2 - cc->radius() - cc->skinWidth() - 0.1f);
            EXPECT_NEAR(feet().y, cc->skinWidth(), 0.02f);
            EXPECT_TRUE(lastFlags & CollisionSides);
        }
        scene->Destroy(block);
        Steps(1);
    }
}

// The player carries a kinematic body of his own (and things ride on him): the sweep leaves them out,
// so he walks, climbs and is stopped exactly as a bare controller is.
TEST_F(ControllerTest, a_body_of_its_own_and_what_rides_on_it_change_nothing_of_a_walk) {
    Box("Step", {0, 0.15f, 4}, {4, 0.3f, 2});
    Box("Wall", {0, 1.5f, 7}, {4, 3, 1});
    const auto walkAlong = [&] {
        player->transform().setPosition({0.3f, 0.1f, 0});
        walk = {0.2f, 0, 1.5f};
        std::vector<Vector3> path;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            path.push_back(feet());
        }
        return path;
    };
    const std::vector<Vector3> bare = walkAlong();
    Body(player, true)->setUseGravity(false);
    GameObject* lamp = Box("Lamp", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    lamp->transform().SetParent(&player->transform(), false);
    lamp->transform().setLocalPosition({0, 1.2f, 0.3f});
    const std::vector<Vector3> carrying = walkAlong();
    ASSERT_EQ(bare.size(), carrying.size());
    EXPECT_GT(bare.back().y, 0.3f);  // up the step
    EXPECT_LT(bare.back().z, 6.5f - cc->radius() + 0.01f);  // held by the wall
    for (size_t i = 0; i < bare.size(); ++i)
        ASSERT_LT((bare[i] - carrying[i]).magnitude(), 1e-4f) << "step " << i;
}

TEST_F(ControllerTest, it_slides_along_a_wall_it_runs_into_at_45_degrees) {
    Box("Wall", {0, 1.5f, 2.5f}, {40, 3, 1});  // its face at z = 2
    walk = Vector3{1, 0, 1}.normalized() * 2.0f;
    Steps(100);  // 2 s at 2 m/s: 2.8 m each way if it were free
    EXPECT_NEAR(feet().z, 2 - cc->radius() - cc->skinWidth(), 0.03f);
    // Along the wall it keeps going: most of the 1.41 m/s it asks for along x.
    EXPECT_GT(feet().x, 2.3f);
    EXPECT_LT(feet().x, 2.9f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->velocity().z, 0, 1e-3);
    EXPECT_GT(cc->velocity().x, 1.3f);
}

TEST_F(ControllerTest, it_is_not_grounded_once_it_walks_off_a_ledge) {
    Box("Platform", {0, 1, 0}, {4, 2, 4});  // top at 2 m, edge at z = 2
    player->transform().setPosition({0, 2.1f, 0});
    Steps(5);
    ASSERT_TRUE(cc->isGrounded());
    ASSERT_NEAR(feet().y, 2 + cc->skinWidth(), 0.02f);
    walk = {0, 0, 2};
    groundedLog.clear();
    Steps(200);
    // Somewhere past the edge it is off the ground and drops; it lands on the floor below.
    size_t firstAir = 0;
    while (firstAir < groundedLog.size() && groundedLog[firstAir]) ++firstAir;
    ASSERT_LT(firstAir, groundedLog.size());
    EXPECT_GT(firstAir, 20u);  // it walked 0.04 m a step for 2 m (less the radius) first
    EXPECT_NEAR(feet().y, cc->skinWidth(), 0.02f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, it_walks_up_a_gentle_ramp_but_not_a_steep_one) {
    struct Ramp {
        const char* what;
        float degrees;
        bool climbs;
    } ramps[] = {{"a 25 degree ramp", 25, true}, {"a 60 degree ramp", 60, false}};
    for (const Ramp& r : ramps) {
        SCOPED_TRACE(r.what);
        // A long thin board tilted about x, its low end buried under the floor at z = 1.
        const float len = 10;
        const float a = r.degrees * kDeg2Rad;
        GameObject* ramp = Box("Ramp", {0, std::sin(a) * len / 2 - 0.2f, 1 + std::cos(a) * len / 2}, {4, 0.2f, len});
        ramp->transform().setRotation(Quaternion::Euler(-r.degrees, 0, 0));
        player->transform().setPosition({0, 0.1f, 0});
        walk = {0, 0, 1.5f};
        Steps(150);
        if (r.climbs)
            EXPECT_GT(feet().y, 0.8f);
        else
            EXPECT_LT(feet().y, 0.45f);
        scene->Destroy(ramp);
        Steps(1);
    }
}

TEST_F(ControllerTest, it_reports_a_box_it_runs_into_with_the_box_s_rigid_body_and_pushes_nothing) {
    GameObject* crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1});
    Rigidbody* rb = Body(crate, false, 5);
    Steps(30);  // the crate settles
    const Vector3 crateAt = crate->transform().position();
    walk = {0, 0, 1};
    Steps(100);
    const ControllerColliderHit* boxHit = nullptr;
    for (const auto& h : ear->hits)
        if (h.gameObject() == crate) boxHit = &h;
    ASSERT_NE(boxHit, nullptr);
    EXPECT_EQ(boxHit->rigidbody(), rb);
    EXPECT_EQ(boxHit->controller(), cc);
    EXPECT_GT(boxHit->moveDirection.z, 0.3f);
    EXPECT_NEAR(boxHit->normal.z, -1, 0.05f);
    // The floor is reported too, without a body.
    bool floorHit = false;
    for (const auto& h : ear->hits)
        if (h.gameObject()->name() == "Floor") floorHit = h.rigidbody() == nullptr;
    EXPECT_TRUE(floorHit);
    EXPECT_LT(Vector3::Distance(crate->transform().position(), crateAt), 0.01f);
    EXPECT_LT(feet().z, 1.5f - cc->radius() + 0.01f);
}

TEST_F(ControllerTest, a_hit_tells_the_part_of_the_move_that_made_it_level_across_and_down_onto_the_floor) {
    GameObject* crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1});
    Body(crate, true, 5);
    fall = 13;  // a walk pressed hard to the floor: the whole move points mostly down
    walk = {0, 0, 3};
    Steps(60);
    bool crateSeen = false, floorSeen = false;
    for (const auto& h : ear->hits) {
        if (h.gameObject() == crate) {
            crateSeen = true;
            EXPECT_NEAR(h.moveDirection.y, 0, 1e-4f) << "run into across";
            EXPECT_NEAR(h.moveDirection.z, 1, 1e-4f);
        } else if (h.gameObject()->name() == "Floor") {
            floorSeen = true;
            EXPECT_NEAR(h.moveDirection.y, -1, 1e-4f) << "met falling";
        }
    }
    EXPECT_TRUE(crateSeen);
    EXPECT_TRUE(floorSeen);
}

TEST_F(ControllerTest, a_game_can_push_the_reported_body_from_its_hit_handler) {
    struct Pusher : PhysicsEar {
        void OnControllerColliderHit(const ControllerColliderHit& h) override {
            if (Rigidbody* rb = h.rigidbody())
                rb->setVelocity(Vector3{h.moveDirection.x, 0, h.moveDirection.z}.normalized() * 2.0f);
        }
    };
    GameObject* crate = Box("Crate", {0, 0.5f, 2}, {1, 1, 1});
    Body(crate, false, 5);
    player->AddComponent<Pusher>();
    Steps(30);
    walk = {0, 0, 1};
    Steps(100);
    EXPECT_GT(crate->transform().position().z, 2.5f);
}

TEST_F(ControllerTest, its_height_radius_and_centre_change_at_run_time) {
    // A beam at head height: with 2 m it cannot pass, crouched to 1 m it can.
    Box("Beam", {0, 1.6f, 3}, {4, 0.4f, 1});  // from 1.4 m up, at z 2.5 to 3.5
    walk = {0, 0, 1.5f};
    Steps(100);
    EXPECT_LT(feet().z, 2.5f - 0.4f);
    cc->setHeight(1);
    cc->setCenter({0, 0.5f, 0});
    Steps(100);
    EXPECT_GT(feet().z, 4.0f);
    // A ray at 1.5 m no longer meets the crouched capsule.
    RaycastHit hit;
    const Vector3 at = feet();
    EXPECT_FALSE(Physics::Linecast(at + Vector3{-2, 1.5f, 0}, at + Vector3{2, 1.5f, 0}, hit, LayerMask::Layer(0)));
    EXPECT_TRUE(Physics::Linecast(at + Vector3{-2, 0.5f, 0}, at + Vector3{2, 0.5f, 0}, hit, LayerMask::Layer(0)));
    EXPECT_EQ(hit.gameObject(), player);
    EXPECT_FALSE(cc->setRadius(0));
    EXPECT_FALSE(cc->setHeight(NAN));
    EXPECT_EQ(cc->height(), 1);
}

TEST_F(ControllerTest, its_velocity_is_the_last_move_over_its_frame_time) {
    Steps(5);
    walk = {3, 0, 0};
    Steps(5);
    EXPECT_NEAR(cc->velocity().x, 3, 1e-3);
    EXPECT_NEAR(cc->velocity().y, 0, 1e-3);
}

TEST_F(ControllerTest, disabled_it_neither_moves_nor_blocks) {
    Steps(5);
    walk = {1, 0, 0};
    cc->setEnabled(false);
    const Vector3 at = feet();
    Steps(10);
    EXPECT_EQ(feet(), at);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionNone);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(at + Vector3{-2, 1, 0}, at + Vector3{2, 1, 0}, hit));
    // Another controller walks through where it stands.
    GameObject* other = scene->CreateObject("Other");
    other->transform().setPosition(at + Vector3{0, 0, -2});
    auto* occ = other->AddComponent<CharacterController>();
    occ->setCenter({0, 1, 0});
    for (int i = 0; i < 40; ++i) occ->Move({0, -0.01f, 0.1f});
    EXPECT_GT(other->transform().position().z, at.z + 1.5f);
    cc->setEnabled(true);
    EXPECT_TRUE(Physics::Linecast(at + Vector3{-2, 1, 0}, at + Vector3{2, 1, 0}, hit));
}

TEST_F(ControllerTest, two_controllers_block_each_other) {
    GameObject* other = scene->CreateObject("Other");
    other->transform().setPosition({0, 0.1f, 3});
    other->AddComponent<CharacterController>()->setCenter({0, 1, 0});
    walk = {0, 0, 1.5f};
    Steps(150);
    EXPECT_NEAR(feet().z, 3 - 1 - cc->skinWidth(), 0.05f);
}

TEST_F(ControllerTest, a_bad_displacement_is_refused_and_it_stays) {
    LogCapture log;
    Steps(3);
    const Vector3 at = feet();
    EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionNone);
    EXPECT_EQ(cc->Move({0, INFINITY, 0}), CollisionNone);
    EXPECT_EQ(feet(), at);
    EXPECT_TRUE(log.saw("asked to move"));
}

TEST_F(ControllerTest, it_gets_out_of_a_box_that_appears_around_its_feet) {
    Steps(3);
    Box("Slab", {0, 0.2f, 0.9f}, {2, 0.4f, 1});  // overlaps the front of the capsule's base
    walk = {0, 0, -0.5f};
    Steps(20);
    // Pushed out rather than stuck: it ends on top of the slab or clear behind it.
    EXPECT_TRUE(feet().y > 0.35f || feet().z < 0.4f - cc->radius() + 0.05f);
}

}  // namespace
}  // namespace hh::test
