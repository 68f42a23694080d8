#include "PhysicsFixture.h"

namespace hh::test {
namespace {

// A trigger volume at the origin and a kinematic crate that is walked through it along x.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, 0, true);
        zoneEar = zone->AddComponent<PhysicsEar>();
        crate = Box("Crate", {-3, 1, 0}, {0.5f, 0.5f, 0.5f});
        crateEar = crate->AddComponent<PhysicsEar>();
        body = Body(crate, true);
        crate->AddComponent<FixedDriver>()->step = [this] {
            crate->transform().Translate({speed * Time::fixedDeltaTime(), 0, 0}, true);
        };
    }
    GameObject* zone;
    GameObject* crate;
    PhysicsEar* zoneEar;
    PhysicsEar* crateEar;
    Rigidbody* body;
    float speed = 2;  // m/s
};

TEST_F(TriggerTest, a_body_passing_through_produces_one_enter_stays_and_one_exit_on_both_sides) {
    Steps(150);  // 6 m at 2 m/s: in at x = -1.25, out at x = 1.25
    for (PhysicsEar* ear : {zoneEar, crateEar}) {
        EXPECT_EQ(ear->enters, 1);
        EXPECT_EQ(ear->exits, 1);
        // 2.5 m inside at 0.04 m per step: about 62 steps, the first of them the enter.
        EXPECT_GT(ear->stays, 55);
        EXPECT_LT(ear->stays, 66);
        ASSERT_FALSE(ear->log.empty());
        EXPECT_EQ(ear->log.front().substr(0, 6), "enter:");
        EXPECT_EQ(ear->log.back().substr(0, 5), "exit:");
    }
    EXPECT_EQ(zoneEar->log.front(), "enter:Crate");
    EXPECT_EQ(crateEar->log.front(), "enter:Zone");
}

TEST_F(TriggerTest, stay_comes_once_per_step_while_inside) {
    speed = 0;
    crate->transform().setPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(zoneEar->enters, 1);
    EXPECT_EQ(zoneEar->stays, 0);
    Steps(10);
    EXPECT_EQ(zoneEar->stays, 10);
    // Frames with no fixed step bring no stay.
    for (int i = 0; i < 5; ++i) engine.Frame(0.001f);
    EXPECT_EQ(zoneEar->stays, 10);
}

std::string endName(const ::testing::TestParamInfo<int>& i) {
    static const char* names[] = {"destroyed", "deactivated", "collider_disabled", "collider_destroyed",
                                  "trigger_disabled"};
    return names[i.param];
}

class TriggerEndTest : public TriggerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TriggerEndTest, a_body_that_leaves_the_world_inside_the_trigger_produces_exactly_one_exit) {
    speed = 0;
    crate->transform().setPosition({0, 1, 0});
    Steps(3);
    ASSERT_EQ(zoneEar->enters, 1);
    bool crateHears = false;
    const int crateExitsBefore = crateEar->exits;
    switch (GetParam()) {
        case 0: scene->Destroy(crate); break;
        case 1: crate->SetActive(false); break;
        case 2: crate->GetComponent<BoxCollider>()->setEnabled(false); crateHears = true; break;
        case 3: scene->Destroy(crate->GetComponent<BoxCollider>()); crateHears = true; break;
        case 4: zone->GetComponent<BoxCollider>()->setEnabled(false); crateHears = true; break;
    }
    Steps(5);
    EXPECT_EQ(zoneEar->exits, 1);
    EXPECT_EQ(zoneEar->enters, 1);
    if (crateHears) {
        EXPECT_EQ(crateEar->exits, crateExitsBefore + 1);
    }
    EXPECT_EQ(zoneEar->log.back(), "exit:Crate");
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerEndTest, ::testing::Values(0, 1, 2, 3, 4), endName);

TEST_F(TriggerTest, a_re_enabled_body_inside_enters_again) {
    speed = 0;
    crate->transform().setPosition({0, 1, 0});
    Steps(2);
    crate->SetActive(false);
    Steps(2);
    crate->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneEar->enters, 2);
    EXPECT_EQ(zoneEar->exits, 1);
}

TEST_F(TriggerTest, nothing_is_reported_for_pairs_that_may_not_meet) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"layers kept apart by the matrix",
         [&] {
             crate->setLayer(9);
             Physics::IgnoreLayerCollision(0, 9);
         }},
        {"the two colliders ignore each other",
         [&] { Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *crate->GetComponent<Collider>()); }},
        {"neither moves on its own (no rigid body, no controller)", [&] { scene->Destroy(body); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics::ResetLayerCollisionMatrix();
        crate->setLayer(0);
        crate->transform().setPosition({-3, 1, 0});
        c.setUp();
        Steps(150);
        EXPECT_EQ(zoneEar->enters, 0);
        EXPECT_EQ(zoneEar->log.size(), 0u);
        zoneEar->log.clear();
    }
}

TEST_F(TriggerTest, an_ignore_pair_set_while_inside_ends_the_contact) {
    speed = 0;
    crate->transform().setPosition({0, 1, 0});
    Steps(2);
    Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *crate->GetComponent<Collider>());
    Steps(2);
    EXPECT_EQ(zoneEar->exits, 1);
    Physics::IgnoreCollision(*zone->GetComponent<Collider>(), *crate->GetComponent<Collider>(), false);
    Steps(2);
    EXPECT_EQ(zoneEar->enters, 2);
}

// A pair whose two sides have not moved keeps its contacts from the step before instead of meeting
// again; with that switched off every pair meets every step. What the two sides hear is the same.
class RestingPairTest : public TriggerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestingPairTest, a_pair_at_rest_is_heard_as_if_it_met_every_step) {
    world().setKeepRestingPairs(GetParam());
    speed = 0;
    crate->transform().setPosition({0, 1, 0});
    Steps(11);
    EXPECT_EQ(zoneEar->enters, 1);
    EXPECT_EQ(zoneEar->stays, 10);
    if (GetParam()) {
        EXPECT_EQ(world().pairsMetLastStep(), 0);
        EXPECT_GE(world().pairsKeptLastStep(), 1);
    }
    // Layers that stop meeting while neither side moves end the pair; meeting again starts it.
    zone->setLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    Steps(2);
    EXPECT_EQ(zoneEar->exits, 1);
    Physics::IgnoreLayerCollision(0, 9, false);
    Steps(2);
    EXPECT_EQ(zoneEar->enters, 2);
    // Moved out by its transform between two steps, it leaves.
    crate->transform().setPosition({0, 1, 5});
    Steps(1);
    EXPECT_EQ(zoneEar->exits, 2);
    EXPECT_EQ(crateEar->exits, 2);
}

INSTANTIATE_TEST_SUITE_P(KeptOrMetAgain, RestingPairTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "kept" : "met_again"; });

// Dropping straight down a tall volume, the player slides along the contact he made coming in:
// he stays inside all the way down, even deep in it, and leaves on the step he clears its bottom,
// with the broadphase crowded by other pairs as in the house.
TEST_F(PhysicsTest, a_player_dropping_straight_down_a_shaft_leaves_it_as_he_clears_the_bottom) {
    GameObject* slab = Box("Slab", {30, 0, 0}, {8, 0.2f, 8});
    Body(slab, true);
    for (int i = 0; i < 64; ++i) Box("Clutter", {26.5f + float(i % 8), 0, -3.5f + float(i / 8)}, {0.3f, 0.3f, 0.3f}, 0, true);
    GameObject* shaft = Box("Shaft", {0, 5, 0}, {2, 10, 2}, 0, true);
    auto* shaftEar = shaft->AddComponent<PhysicsEar>();
    GameObject* player = scene->CreateObject("Player");
    player->transform().setPosition({0, 11, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->setCenter({0, 1, 0});
    player->AddComponent<FixedDriver>()->step = [cc] { cc->Move({0, -0.1f, 0}); };
    int clearedAt = -1, leftAt = -1;
    for (int step = 1; step <= 200 && leftAt < 0; ++step) {
        Steps(1);
        const float top = player->transform().position().y + 2;
        if (clearedAt < 0 && top < -0.02f) clearedAt = step;
        if (shaftEar->exits > 0) leftAt = step;
    }
    ASSERT_GT(clearedAt, 100);
    EXPECT_EQ(shaftEar->enters, 1);
    EXPECT_EQ(shaftEar->exits, 1);
    EXPECT_LE(std::abs(leftAt - clearedAt), 1) << "cleared the bottom at step " << clearedAt << ", left at " << leftAt;
}

// One of her traps: a falling body with a plate and a trigger, lying on the floor. Nothing on
// either side hears triggers, so the trap meets nothing while it lies there; what does hear
// still hears it.
TEST_F(PhysicsTest, a_trap_lying_on_the_floor_costs_no_pair_and_is_still_heard) {
    GameObject* floor = Floor();
    GameObject* trap = Box("Trap", {0, 0.3f, 0}, {0.4f, 0.05f, 0.4f});
    auto* jaws = trap->AddComponent<BoxCollider>();
    jaws->setIsTrigger(true);
    jaws->setSize({0.6f, 0.3f, 0.6f});
    Rigidbody* body = Body(trap, false, 4);
    Steps(200);  // it falls, settles and sleeps
    ASSERT_TRUE(body->IsSleeping());
    Steps(1);
    EXPECT_EQ(world().pairsMetLastStep(), 0);

    // An ear put on the floor now hears the trap lying in it.
    auto* floorEar = floor->AddComponent<PhysicsEar>();
    Steps(1);
    EXPECT_EQ(floorEar->enters, 1);
    EXPECT_EQ(floorEar->log.front(), "enter:Trap");
    // A foot that hears triggers steps into the jaws.
    GameObject* foot = Box("Foot", {3, 0.4f, 0}, {0.1f, 0.1f, 0.1f}, 0, true);
    auto* footEar = foot->AddComponent<PhysicsEar>();
    Body(foot, true);
    Steps(1);
    foot->transform().setPosition({0, 0.12f, 0});
    Steps(1);
    EXPECT_EQ(footEar->enters, 1);
    EXPECT_EQ(footEar->log.front(), "enter:Trap");
}

TEST_F(PhysicsTest, a_falling_body_and_the_object_of_its_rigid_body_hear_the_trigger) {
    Floor();
    GameObject* zone = Box("Zone", {0, 2, 0}, {4, 1, 4}, 0, true);
    auto* zoneEar = zone->AddComponent<PhysicsEar>();
    GameObject* ball = scene->CreateObject("Ball");
    ball->transform().setPosition({0, 5, 0});
    auto* ballEar = ball->AddComponent<PhysicsEar>();
    Body(ball);
    // The ball's collider sits on a child object.
    GameObject* shell = scene->CreateObject("Shell", ball);
    shell->AddComponent<SphereCollider>()->setRadius(0.25f);
    auto* shellEar = shell->AddComponent<PhysicsEar>();

    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);  // came to rest on the floor
    for (PhysicsEar* ear : {zoneEar, ballEar, shellEar}) {
        EXPECT_EQ(ear->enters, 1);
        EXPECT_EQ(ear->exits, 1);
        EXPECT_GT(ear->stays, 0);
    }
    EXPECT_EQ(zoneEar->log.front(), "enter:Shell");
    EXPECT_EQ(ballEar->log.front(), "enter:Zone");
}

// Kinematic bodies and statics skip contact work between them, except where one side holds a trigger.
TEST_F(PhysicsTest, a_kinematic_bodys_trigger_hears_the_static_wall_it_passes) {
    GameObject* wall = Box("Wall", {0, 1, 0}, {0.2f, 2, 2});
    auto* wallEar = wall->AddComponent<PhysicsEar>();
    GameObject* cart = scene->CreateObject("Cart");
    cart->transform().setPosition({-2, 1, 0});
    Body(cart, true);
    cart->AddComponent<BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
    GameObject* sensor = scene->CreateObject("Sensor", cart);
    auto* box = sensor->AddComponent<BoxCollider>();
    box->setSize({0.6f, 0.6f, 0.6f});
    box->setIsTrigger(true);
    auto* sensorEar = sensor->AddComponent<PhysicsEar>();
    cart->AddComponent<FixedDriver>()->step = [cart] { cart->transform().Translate({0.04f, 0, 0}, true); };
    Steps(100);
    EXPECT_EQ(sensorEar->enters, 1);
    EXPECT_EQ(sensorEar->exits, 1);
    EXPECT_EQ(wallEar->enters, 1);
    EXPECT_EQ(sensorEar->log.front(), "enter:Wall");
}

TEST_F(PhysicsTest, a_character_controller_sets_off_a_trigger) {
    Floor();
    GameObject* zone = Box("Zone", {0, 1, 3}, {2, 2, 2}, 0, true);
    auto* zoneEar = zone->AddComponent<PhysicsEar>();
    GameObject* player = scene->CreateObject("Player");
    player->transform().setPosition({0, 0.1f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->setCenter({0, 1, 0});
    auto* playerEar = player->AddComponent<PhysicsEar>();
    player->AddComponent<FixedDriver>()->step = [cc] { cc->Move({0, -0.1f, 0.05f}); };
    Steps(150);
    EXPECT_EQ(zoneEar->enters, 1);
    EXPECT_EQ(zoneEar->exits, 1);
    EXPECT_EQ(playerEar->enters, 1);
    EXPECT_EQ(zoneEar->log.front(), "enter:Player");
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

TEST_F(TriggerTest, a_disabled_component_hears_its_trigger_too) {
    zoneEar->setEnabled(false);
    Steps(150);
    EXPECT_EQ(zoneEar->enters, 1);
    EXPECT_EQ(zoneEar->exits, 1);
}

class UpdateMover : public Component {
    HH_COMPONENT(UpdateMover)
public:
    CharacterController* cc = nullptr;
    int hitsSeenInLateUpdate = 0;
    PhysicsEar* ear = nullptr;
    void Update() override { cc->Move({0, -0.05f, 0.05f}); }
    void LateUpdate() override { hitsSeenInLateUpdate = int(ear->hits.size()); }
};
HH_REFLECT(UpdateMover) {}

TEST_F(PhysicsTest, hits_of_moves_made_in_update_arrive_after_late_update_of_the_same_frame) {
    Floor();
    GameObject* player = scene->CreateObject("Player");
    player->transform().setPosition({0, 0.1f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->setCenter({0, 1, 0});
    auto* ear = player->AddComponent<PhysicsEar>();
    auto* mover = player->AddComponent<UpdateMover>();
    mover->cc = cc;
    mover->ear = ear;
    Time::setTimeScale(0);  // no fixed steps at all
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    Time::setTimeScale(1);
    ASSERT_FALSE(ear->hits.empty());
    EXPECT_EQ(ear->hits.front().gameObject()->name(), "Floor");
    EXPECT_LT(mover->hitsSeenInLateUpdate, int(ear->hits.size()));
}

}  // namespace
}  // namespace hh::test
