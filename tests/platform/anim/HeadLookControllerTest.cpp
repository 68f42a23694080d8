/*
 * Places a target around a body, runs a frame and reads the angles and the head rotation that
 * HeadLookController produces. Angles are measured from the body's facing: yaw grows to the right,
 * pitch grows downward, and both are clamped to the limits given in SetUp.
 */
#include "AnimFixture.h"

namespace hh::test {

class HeadLookTest : public AnimScene {
protected:
    void SetUp() override {
        AnimScene::SetUp();
        body = make("AI_Vethra");
        GameObject* neck = make("Neck", body);
        head = make("Head", neck);
        // The head sits at the neck's origin, so its height is 1.6 and a target at y = 1.6 needs
        // no pitch.
        neck->transform().setLocalPosition({0, 1.6f, 0});
        target = make("Player");
        look = body->AddComponent<HeadLookController>();
        look->head = "Neck/Head";
        look->target = target;
        look->maxYaw = 70;
        look->maxPitch = 30;
    }
    Vector3 headForward() const { return head->transform().forward(); }

    GameObject* body = nullptr;
    GameObject* head = nullptr;
    GameObject* target = nullptr;
    HeadLookController* look = nullptr;
};

struct LookCase {
    const char* what;
    Vector3 targetAt;
    float yaw, pitch;
};

// The target at (-1, 1.6, -5) lies about 169 degrees to the left and is clamped to -70; the one at
// height 20 would need about -87 degrees and stops at -30.
TEST_F(HeadLookTest, the_head_turns_toward_the_target_within_its_limits) {
    const LookCase cases[] = {
        {"ahead", {0, 1.6f, 5}, 0, 0},
        {"45 degrees right", {5, 1.6f, 5}, 45, 0},
        {"behind, left", {-1, 1.6f, -5}, -70, 0},
        {"high above", {0, 20, 1}, 0, -30},
        {"a little below", {0, 1.6f - 0.5f, 5}, 0, std::atan2(0.5f, 5.0f) * kRad2Deg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        target->transform().setPosition(c.targetAt);
        frames(1);
        EXPECT_NEAR(look->yaw(), c.yaw, 0.1f);
        EXPECT_NEAR(look->pitch(), c.pitch, 0.1f);
    }
    // About 37 degrees right and 10 up, inside both limits, so the head has to point straight at
    // the target.
    target->transform().setPosition({3, 2.5f, 4});
    frames(1);
    Vector3 toTarget = (target->transform().position() - head->transform().position()).normalized();
    EXPECT_LT(Vector3::Angle(headForward(), toTarget), 0.5f);
}

TEST_F(HeadLookTest, the_head_follows_a_turned_body_and_returns_to_rest_when_disabled) {
    body->transform().setEulerAngles({0, 90, 0});  // the body faces +x
    target->transform().setPosition({5, 1.6f, 0});
    frames(1);
    EXPECT_NEAR(look->yaw(), 0, 0.1f);
    target->transform().setPosition({0, 1.6f, -5});  // to the body's right
    frames(1);
    EXPECT_NEAR(look->yaw(), 90 > look->maxYaw ? look->maxYaw : 90, 0.1f);
    // Disabling puts the head back at once, before another frame runs.
    look->setEnabled(false);
    EXPECT_EQ(head->transform().localRotation(), Quaternion::identity());
    target->transform().setPosition({5, 1.6f, 5});
    frames(1);
    EXPECT_EQ(head->transform().localRotation(), Quaternion::identity());
}

// Half a second at 90 degrees per second gives 45; the next half would reach 90, but the limit
// holds it at 70.
TEST_F(HeadLookTest, a_turn_speed_limits_how_far_the_head_turns_per_second) {
    look->turnSpeed = 90;
    target->transform().setPosition({5, 1.6f, 0});  // 90 degrees right, clamped to 70
    advance(0.5);
    EXPECT_NEAR(look->yaw(), 45, 1.0f);
    advance(0.5);
    EXPECT_NEAR(look->yaw(), 70, 0.1f);
}

TEST_F(HeadLookTest, the_head_turns_back_to_rest_when_its_target_is_gone) {
    target->transform().setPosition({5, 1.6f, 5});
    frames(1);
    EXPECT_NEAR(look->yaw(), 45, 0.1f);
    scene->Destroy(target);
    frames(2);
    EXPECT_EQ(head->transform().localRotation(), Quaternion::identity());
    look->head = "NoSuchBone";  // a head that is not there is skipped, not a crash
    frames(1);
}

}  // namespace hh::test
