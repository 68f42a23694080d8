/*
 * Checks how a joystick turns one finger, or the keyboard axes, into a direction no longer than 1,
 * and how its knob and its stored placement follow. The tests put a stick at a known place, feed
 * touches frame by frame and compare the axes with the distance from the centre divided by 100
 * pixels. The override store is shared by all joysticks, so the fixture empties it around each
 * test.
 */
#include "UiFixture.h"

#include <map>

namespace hh::test {
namespace {

class JoystickFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Joystick::SetOverrideStore({});
    }
    void TearDown() override {
        // A test may have installed functions that refer to its own locals, so they must not
        // remain for the next one.
        Joystick::SetOverrideStore({});
        UiFixture::TearDown();
    }
    // A 200x200 stick at (100, 100): its centre is (200, 200), a full push is 100 pixels.
    Joystick* MakeStick() {
        GameObject* o = Box("Joystick", nullptr, {100, 100, 200, 200});
        o->AddComponent<Image>();
        Element("Joystick Base", o, {50, 50, 100, 100});
        // Added last, when the base child is already in place.
        return o->AddComponent<Joystick>();
    }
};

TEST_F(JoystickFixture, the_axes_follow_a_touch_that_began_on_the_stick_and_return_to_zero_on_release) {
    Joystick* j = MakeStick();
    ASSERT_NE(j->base(), nullptr);
    // 50 pixels right of the centre at 200, so 50 / 100 = 0.5.
    Step([] { Input::BeginTouch(4, {250, 200}); });
    EXPECT_FLOAT_EQ(j->horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(j->vertical(), 0);
    Step([] { Input::MoveTouch(4, {200, 100}); });
    EXPECT_FLOAT_EQ(j->horizontal(), 0);
    EXPECT_FLOAT_EQ(j->vertical(), -1);
    // The offset of (600, 600) is shortened to length 1 with its direction kept, which leaves
    // about 0.707 on each axis.
    Step([] { Input::MoveTouch(4, {800, 800}); });  // far outside: still this finger, pushed to the rim
    EXPECT_NEAR(j->direction().magnitude(), 1, 1e-5);
    EXPECT_NEAR(j->horizontal(), std::sqrt(0.5f), 1e-5);
    EXPECT_FLOAT_EQ(Joystick::GetAxis("Movement", "Vertical"), j->vertical());
    Step([] { Input::EndTouch(4); });
    EXPECT_EQ(j->direction(), Vector2(0, 0));
    EXPECT_EQ(j->fingerId(), -1);
}

TEST_F(JoystickFixture, a_touch_that_began_elsewhere_or_a_hidden_base_leaves_the_stick_at_rest) {
    Joystick* j = MakeStick();
    Step([] { Input::BeginTouch(1, {900, 200}); });  // the look finger on the right half
    // Now at a place that would read 0.5 for a finger that had begun on the stick.
    Step([] { Input::MoveTouch(1, {250, 200}); });
    EXPECT_FLOAT_EQ(j->horizontal(), 0);

    j->base()->SetActive(false);
    Step([] { Input::BeginTouch(2, {250, 200}); });
    EXPECT_FLOAT_EQ(j->horizontal(), 0);
    j->base()->SetActive(true);
    // Fingers 1 and 2 are still down, yet the new one takes the stick: (150 - 200) / 100 = -0.5.
    Step([] { Input::BeginTouch(3, {150, 200}); });
    EXPECT_FLOAT_EQ(j->horizontal(), -0.5f);
}

TEST_F(JoystickFixture, the_knob_sits_at_the_deflection_and_comes_back_to_the_middle) {
    GameObject* o = Box("Joystick", nullptr, {100, 100, 200, 200});
    o->AddComponent<Image>();
    GameObject* base = &Element("Joystick Base", o, {50, 50, 100, 100})->gameObject();
    GameObject* knob = &Element("Joystick Handle", base, {0, 0, 40, 40})->gameObject();
    o->AddComponent<Joystick>();
    auto anchorOf = [&] { return knob->GetComponent<RectTransform>()->anchorMin; };
    Step([] { Input::BeginTouch(4, {250, 200}); });
    // The anchor is 0.5 plus half the deflection, so a push of 0.5 gives 0.75.
    EXPECT_EQ(anchorOf(), Vector2(0.75f, 0.5f));
    // The raw push is (-500 - 200) / 100 = -7, which is limited to -1 and puts the anchor at 0.
    Step([] { Input::MoveTouch(4, {200, -500}); });  // past the rim: the knob stays on it
    EXPECT_EQ(anchorOf(), Vector2(0.5f, 0));
    Step([] { Input::EndTouch(4); });
    Step();
    EXPECT_EQ(anchorOf(), Vector2(0.5f, 0.5f));
}

TEST_F(JoystickFixture, without_a_touch_it_reads_the_keyboard_axes_clamped) {
    Joystick* j = MakeStick();
    Step([] {
        Input::SetAxis("Horizontal", 1);
        Input::SetAxis("Vertical", -3);
    });
    EXPECT_FLOAT_EQ(j->horizontal(), 1);
    EXPECT_FLOAT_EQ(j->vertical(), -1);
    // The axes are not reset here, so the zero comes from the stick no longer reading them.
    j->readInputAxes = false;
    Step();
    EXPECT_FLOAT_EQ(j->horizontal(), 0);
}

TEST_F(JoystickFixture, position_and_size_overrides_go_to_the_store_under_its_own_keys_and_come_back) {
    std::map<std::string, float> stored;
    // The reader returns false for an unknown key and leaves v alone; the writer comes second.
    Joystick::SetOverrideStore({[&](const std::string& k, float& v) {
                                    auto it = stored.find(k);
                                    if (it == stored.end()) return false;
                                    v = it->second;
                                    return true;
                                },
                                [&](const std::string& k, float v) { stored[k] = v; }});
    Joystick* j = MakeStick();
    j->SetPositionOverride({300, 120});
    j->SetSizeOverride(9);  // clamped
    Log::SetQuiet(true);
    // One bad coordinate refuses the pair, so the stored Y stays 120 and does not become 0.
    j->SetPositionOverride({std::nanf(""), 0});  // refused, nothing stored
    Log::SetQuiet(false);
    // Comparing the whole map also shows that no other key was written; the size of 9 was stored
    // as its limit, 4.
    EXPECT_EQ(stored, (std::map<std::string, float>{
                          {"Movement.JoystickX", 300}, {"Movement.JoystickY", 120}, {"Movement.JoystickSize", 4}}));

    scene->Destroy(&j->gameObject());
    // Lets the first stick go before another one of the same name is made.
    Step();
    Joystick* again = MakeStick();  // a new scene's joystick wakes with the stored overrides
    EXPECT_EQ(again->GetComponent<RectTransform>()->anchoredPosition, Vector2(300, 120));
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 4);
}

}  // namespace
}  // namespace hh::test
