/*
 * Drives rigid bodies through short simulated scenes and checks where their objects end up and how
 * fast they move. Each test builds its scene with the fixture's Box and Body, advances it with
 * Steps at 0.02 s a step, then compares transforms and velocities with expected values. The layer
 * matrix and gravity are set through static calls on Physics rather than on a scene, so the
 * fixture or the test itself has to put them back. Loops that reuse the same place destroy their
 * objects and run a step before the next case begins.
 */
#include "PhysicsFixture.h"

namespace hh::test {
namespace {

TEST_F(PhysicsTest, a_body_falls_and_comes_to_rest_on_the_floor_its_object_following) {
    Floor();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Steps(10);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    // Ten steps are 0.2 s, so gravity alone gives about -1.96 m/s; the bound of -1 leaves room for
    // the way the step integrates.
    EXPECT_LT(rb->velocity().y, -1.0f);
    // The remaining fall to the floor takes well under a second, so 2.8 s more also covers the
    // settling. At rest the centre is half the crate's height above the floor, at 0.5.
    Steps(140);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    // A ray meets it where its object now is.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, forces_and_impulses_change_the_velocity_by_their_mode) {
    struct Case {
        const char* what;
        ForceMode mode;
        float mass;
        float expected;  // m/s gained along x in one step of 0.02 s
    } cases[] = {
        {"an impulse of 4 N s on 2 kg", ForceMode::Impulse, 2, 2},
        {"a velocity change of 4 m/s", ForceMode::VelocityChange, 2, 4},
        {"a force of 100 N on 2 kg for a step", ForceMode::Force, 2, 1},
        {"an acceleration of 50 m/s^2 for a step", ForceMode::Acceleration, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = Box("Puck", {0, 10, 0}, {1, 1, 1});
        Rigidbody* rb = Body(o, false, c.mass);
        rb->setUseGravity(false);
        // Impulse and Force are divided by the mass, the other two modes are not; Force and
        // Acceleration also scale with the step time. So 4 / 2 = 2, 4 stays 4, 100 * 0.02 / 2 = 1
        // and 50 * 0.02 = 1 m/s.
        const float amount = c.mode == ForceMode::Impulse || c.mode == ForceMode::VelocityChange ? 4.0f : (c.mode == ForceMode::Force ? 100.0f : 50.0f);
        rb->AddForce({amount, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3);
        // The next case puts its puck in the same place, so this one has to be gone before then.
        scene->Destroy(o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, drag_slows_a_body_by_the_factor_of_its_drag) {
    GameObject* o = Box("Puck", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(o);
    rb->setUseGravity(false);
    rb->setDrag(2);
    rb->setVelocity({10, 0, 0});
    Steps(50);  // one second: (1 / (1 + 2 * 0.02))^50
    // The expected speed is 10 * 0.1407 = 1.41 m/s. A continuous decay, 10 * e^-2 = 1.35, would
    // fall just outside the tolerance, so the test holds the drag to this per-step formula.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / 1.04f, 50.0f), 0.05f);
}

TEST_F(PhysicsTest, a_body_set_by_name_tells_the_simulation_and_refuses_what_it_cannot_take) {
    GameObject* o = Box("Puck", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(o);
    const TypeInfo& t = rb->type();
    ASSERT_TRUE(t.findField("isKinematic")->set(*rb, Value(true)));
    ASSERT_TRUE(t.findField("velocity")->set(*rb, Value(Vector3{0, 0, 0})));
    Steps(10);
    EXPECT_NEAR(o->transform().position().y, 10, 1e-4) << "kinematic: gravity no longer pulls it";
    // A refused value returns false and leaves the field as it was, here the mass of 1 that Body
    // gave it.
    EXPECT_FALSE(t.findField("mass")->set(*rb, Value(-1.0f)));
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    // An integer value is accepted for the mass as well and reads back as 3.0.
    EXPECT_TRUE(t.findField("mass")->set(*rb, Value(3)));
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
}

// Argument: steps it stands still first. After a while the crate has come to rest and sleeps;
// the kinematic body moving must wake it, and set off the trigger on its way.
class KinematicShoveTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(KinematicShoveTest, a_kinematic_body_follows_its_transform_and_shoves_a_simulated_one) {
    Floor();
    GameObject* pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = Body(pusher, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* crateBody = Body(crate);
    // The zone spans x = -1.6 to -1.4. The pusher's front starts at -2.5 and reaches it after 30
    // steps of 0.03 m, and its back leaves after 70, which makes one enter and one exit. The
    // crate's near face starts at -0.5, so it is clear of the zone.
    GameObject* zone = Box("Zone", {-1.5f, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 0, true);  // on its way
    auto* zoneEar = zone->AddComponent<PhysicsEar>();
    Steps(GetParam());
    // Sleep is required only after the long wait; the short one covers a crate that has hardly
    // settled.
    if (GetParam() > 200) {
        EXPECT_TRUE(crateBody->IsSleeping());
    }
    EXPECT_EQ(zoneEar->enters, 0);
    for (int i = 0; i < 100; ++i) {
        pusher->transform().Translate({0.03f, 0, 0}, true);
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0, 1e-4);  // never moved by the simulation
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4);
    // The pusher travels 3 m and ends at x = 0 with its front at 0.5. A crate pushed ahead without
    // overlap has its centre at 1.0 or beyond; 0.9 allows for some penetration.
    EXPECT_GT(crate->transform().position().x, 0.9f);
    EXPECT_TRUE(kin->isKinematic());
    EXPECT_EQ(zoneEar->enters, 1);
    EXPECT_EQ(zoneEar->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(StillFirst, KinematicShoveTest, ::testing::Values(10, 300),
                         [](const ::testing::TestParamInfo<int>& i) { return "for_" + std::to_string(i.param) + "_steps"; });

// A kinematic body's velocity is its last step's move: still when it stops, whatever it did before.
TEST_F(PhysicsTest, a_kinematic_bodys_velocity_follows_its_moves_and_stops_with_them) {
    GameObject* lift = Box("Lift", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* body = Body(lift, true);
    struct Phase {
        float stepX;  // moved this far before each step
        int steps;
        float velocityX;  // read after the phase
    };
    // The velocity is the distance moved in a step over 0.02 s: 0.03 gives 1.5 and 0.05 gives 2.5
    // m/s. The one-step phase of no movement right after the first checks that the old speed is
    // gone at once, and the later move checks that speed returns after a long stand.
    for (const Phase& phase : {Phase{0.03f, 10, 1.5f}, Phase{0, 1, 0}, Phase{0, 50, 0}, Phase{0.05f, 1, 2.5f},
                               Phase{0, 3, 0}}) {
        for (int i = 0; i < phase.steps; ++i) {
            lift->transform().Translate({phase.stepX, 0, 0}, true);
            Steps(1);
        }
        EXPECT_NEAR(body->velocity().x, phase.velocityX, 1e-3) << "after " << phase.steps << " steps of " << phase.stepX;
        EXPECT_NEAR(body->angularVelocity().magnitude(), 0, 0.05f);
    }
}

TEST_F(PhysicsTest, a_body_switched_to_kinematic_stops_following_the_simulation) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Steps(10);
    rb->setIsKinematic(true);
    // Read after the switch, so the exact comparison below fails if the simulation writes even a
    // small change to the transform.
    const float y = crate->transform().position().y;
    Steps(20);
    EXPECT_EQ(crate->transform().position().y, y);
    rb->setIsKinematic(false);
    Steps(20);
    // Even from rest, 20 steps of gravity drop it about 0.8 m, so the bound does not depend on the
    // speed it had before the switch.
    EXPECT_LT(crate->transform().position().y, y - 0.3f);
}

struct PassCase {
    const char* what;
    // Runs when both objects exist and before the first step, so the pair is kept apart from the
    // start.
    std::function<void(GameObject* floor, GameObject* crate)> apart;
};

TEST_F(PhysicsTest, a_body_falls_through_a_floor_it_may_not_meet) {
    const PassCase cases[] = {
        {"the two colliders ignore each other",
         [](GameObject* f, GameObject* c) {
             Physics::IgnoreCollision(*f->GetComponent<Collider>(), *c->GetComponent<Collider>());
         }},
        {"their layers are kept apart",
         [](GameObject*, GameObject* c) {
             c->setLayer(9);
             Physics::IgnoreLayerCollision(0, 9);
         }},
        {"the floor is a trigger", [](GameObject* f, GameObject*) { f->GetComponent<BoxCollider>()->setIsTrigger(true); }},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The layer case leaves layers 0 and 9 ignoring each other, and destroying the objects
        // does not undo that.
        Physics::ResetLayerCollisionMatrix();
        GameObject* floor = Floor();
        GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
        Body(crate);
        c.apart(floor, crate);
        // In 1.2 s of free fall the crate drops about 7 m, from 2 to about -5. Stopped by the
        // floor it would rest at 0.5, so the bound of -1 tells the two apart clearly.
        Steps(60);
        EXPECT_LT(crate->transform().position().y, -1.0f);
        scene->Destroy(floor);
        scene->Destroy(crate);
        Steps(1);
    }
}

TEST_F(PhysicsTest, a_body_without_its_rigid_body_stays_put_as_a_static_collider) {
    // The floor is far below, so a crate that kept falling would have room to show it.
    Floor(-10);
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Steps(5);
    // Destroys the component alone; the object and its box collider stay, which is why the ray
    // below still hits the crate but reports no body.
    scene->Destroy(rb);
    Steps(1);
    const float y = crate->transform().position().y;
    Steps(20);
    EXPECT_EQ(crate->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), crate);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, a_copy_of_a_body_falls_on_its_own) {
    Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    // Mass and drag are given values other than the ones Body and a new component start with, so
    // the copy can match them only by taking them over.
    Body(crate, false, 3)->setDrag(0.5f);
    crate->GetComponent<BoxCollider>()->setSize({1, 1, 1});
    GameObject* copy = scene->Instantiate(*crate, {5, 4, 0}, Quaternion::identity());
    ASSERT_NE(copy->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 3);
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->drag(), 0.5f);
    Steps(150);
    EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy->transform().position().x, 5, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, gravity_can_be_changed_and_bodies_can_go_without_it) {
    GameObject* a = Box("A", {0, 10, 0}, {1, 1, 1});
    GameObject* b = Box("B", {3, 10, 0}, {1, 1, 1});
    Body(a);
    Body(b)->setUseGravity(false);
    Steps(50);
    // The exact formula gives a fall of 4.905 m. Fifty steps that update speed before position
    // give 5.00 m, which the tolerance covers.
    EXPECT_NEAR(a->transform().position().y, 10 - 0.5f * 9.81f, 0.2f);
    EXPECT_EQ(b->transform().position().y, 10);
    Physics::setGravity({0, 0, 0});
    const float y = a->transform().position().y;
    // Without gravity the body would coast on at nearly 10 m/s, so its speed is cleared to make
    // standing still the expected result.
    a->GetComponent<Rigidbody>()->setVelocity({});
    Steps(10);
    EXPECT_NEAR(a->transform().position().y, y, 1e-4);
    // The fixture resets the layer matrix but not gravity, so a later test in the same process
    // would otherwise run without it.
    Physics::setGravity({0, -9.81f, 0});
}

}  // namespace
}  // namespace hh::test

namespace hh::test {

TEST_F(PhysicsTest, a_small_fast_continuous_body_stops_at_a_thin_wall_that_a_plain_one_may_skip) {
    // 60 m/s crosses 1.2 m in a step; the wall is 0.2 m thick. Each start puts the wall between
    // two steps differently.
    int plainThrough = 0;
    // Dart and wall overlap while the dart's centre is between -0.15 and 0.35, a span of 0.5 m
    // against a step of 1.2 m. From -2 the centres go -0.8, 0.4 and skip it; from -4.5 they land
    // on 0.3 and touch.
    for (float start : {-2.0f, -4.5f, -7.3f, -5.55f}) {
        for (bool continuous : {true, false}) {
            SCOPED_TRACE(testing::Message() << (continuous ? "continuous" : "plain") << " from " << start);
            GameObject* wall = Box("Wall", {0, 1, 0.1f}, {4, 2, 0.2f});
            GameObject* dart = Box("Dart", {0, 1, start}, {0.05f, 0.05f, 0.3f});
            Rigidbody* body = Body(dart, false, 0.05f);
            body->setUseGravity(false);
            body->setContinuous(continuous);
            body->setVelocity({0, 0, 60});
            Steps(30);
            const float z = dart->transform().position().z;
            if (continuous) {
                EXPECT_LT(z, 0.0f) << "it stays on the near side";
                EXPECT_LT(body->velocity().z, 1.0f) << "its way into the wall is lost";
            } else if (z > 0.2f) {
                // A plain dart may also be stopped if a step happens to land in the wall, so
                // passing is counted and not demanded of each start.
                ++plainThrough;
            }
            scene->Destroy(wall);
            scene->Destroy(dart);
            Steps(1);
        }
    }
    EXPECT_GT(plainThrough, 0) << "the case the sweep is for";
}

TEST_F(PhysicsTest, a_continuous_body_goes_through_triggers_and_layers_it_may_not_meet) {
    GameObject* volume = Box("Volume", {0, 1, 0.1f}, {4, 2, 0.2f}, 0, true);
    GameObject* apart = Box("Apart", {0, 1, 3.1f}, {4, 2, 0.2f}, 9);
    Physics::IgnoreLayerCollision(0, 9);
    GameObject* dart = Box("Dart", {0, 1, -3}, {0.05f, 0.05f, 0.3f});
    Rigidbody* body = Body(dart, false, 0.05f);
    body->setUseGravity(false);
    body->setContinuous(true);
    body->setVelocity({0, 0, 60});
    // Ten steps at 1.2 m carry an unhindered dart from -3 to about 9, past both boxes. Stopping at
    // either would leave it below 5.
    Steps(10);
    EXPECT_GT(dart->transform().position().z, 5.0f) << "past " << volume->name() << " and " << apart->name();
}

}  // namespace hh::test
