// Every option is reachable with the keyboard alone and with a controller:
// the focus moves between the controls shown, its row is highlighted, and
// the keys change what the focused control holds.
#include "MenuTestSupport.h"
#include "menu/ControlLook.h"
#include "menu/MenuFocus.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace hh::test {
namespace {

constexpr int kPadA = KeyCodes::JoystickButton0, kPadB = KeyCodes::JoystickButton0 + 1;
constexpr int kPadDown = KeyCodes::JoystickButton0 + 12;

class Focus : public MenuScene {
protected:
    game::MenuFocus* focus() const { return scene->FindObjectOfType<game::MenuFocus>(); }
    /// One frame with the arrows (or the left stick) pushed, and one with them let go.
    void Nav(float x, float y) {
        Step([&] {
            Input::SetAxis("Horizontal", x);
            Input::SetAxis("Vertical", y);
        });
        Step([&] {
            Input::SetAxis("Horizontal", 0);
            Input::SetAxis("Vertical", 0);
        });
    }
    std::string focused() const {
        Selectable* s = focus()->Focused.get();
        if (!s) return "";
        Transform* row = s->transform().parent();
        return s->gameObject().name() == "Control" && row ? row->gameObject().name() : s->gameObject().name();
    }
    bool highlighted() const {
        Selectable* s = focus()->Focused.get();
        auto* look = s ? s->gameObject().GetComponent<game::ControlLook>() : nullptr;
        return look && look->Highlight && look->Highlight->activeInHierarchy();
    }
};

TEST_F(Focus, the_keyboard_alone_reaches_an_option_changes_it_and_goes_back) {
    Open();
    EXPECT_FALSE(focus()->Showing);
    Press(KeyCodes::DownArrow);  // the first key only shows the focus (a key read as a key, too)
    EXPECT_EQ(focused(), "PlayButton");
    EXPECT_TRUE(highlighted());
    Press(KeyCodes::Return);
    Run(0.3);
    ASSERT_TRUE(menu->AllPage[1]->activeSelf());

    Nav(0, -1);  // on a new page the first key finds the top control
    EXPECT_EQ(focused(), "DiffRow");
    Nav(1, 0);
    EXPECT_EQ(Settings::GetInt("Diff"), 1);
    EXPECT_EQ(Label("Diff"), "Difficulty: (Normal)");
    Nav(-1, 0);
    Nav(-1, 0);  // stops at the slider's end
    EXPECT_EQ(Settings::GetInt("Diff"), 0);
    for (const char* row : {"DarkRow", "VethraRow", "VovuvadRow", "RatRow"}) {
        Nav(0, -1);
        EXPECT_EQ(focused(), row);
    }
    EXPECT_TRUE(highlighted());
    Press(KeyCodes::Space);
    EXPECT_EQ(Settings::GetInt("Rat"), 1);
    Nav(0, 1);
    EXPECT_EQ(focused(), "VovuvadRow");

    // Held down, the focus moves at once and then repeats after a pause: Rat, ExtraLocks, Snow, SpeedUp.
    for (int i = 0; i < 42; ++i) Step([] { Input::SetAxis("Vertical", -1); });  // 0.7 s
    Step([] { Input::SetAxis("Vertical", 0); });
    EXPECT_EQ(focused(), "SpeedUpRow");
    Press(KeyCodes::Escape);
    Run(0.3);
    EXPECT_TRUE(menu->AllPage[0]->activeSelf());
}

TEST_F(Focus, a_controller_does_the_same_with_the_pad_a_and_b) {
    Open();
    Press(kPadDown);
    EXPECT_EQ(focused(), "PlayButton");
    Press(kPadA);
    Run(0.3);
    ASSERT_TRUE(menu->AllPage[1]->activeSelf());
    Press(kPadDown);
    Press(kPadDown);
    EXPECT_EQ(focused(), "DarkRow");
    Press(kPadB);
    Run(0.3);
    EXPECT_TRUE(menu->AllPage[0]->activeSelf());
}

TEST_F(Focus, what_a_screen_covers_takes_no_focus) {
    Open();
    EXPECT_FALSE(focus()->Candidates().empty());
    menu->LoadScreen->SetActive(true);
    EXPECT_TRUE(focus()->Candidates().empty());
    Press(KeyCodes::Return);
    EXPECT_FALSE(menu->AllPage[1]->activeSelf());
}

TEST_F(Focus, a_seed_typed_with_the_keyboard_is_written_and_enter_ends_the_typing) {
    Open({{"RSeed", 1}, {"Seed", 5}});
    menu->ChangePage(1);
    Run(0.3);
    Nav(0, -1);
    while (focused() != "SeedRow" && !focused().empty()) {
        const std::string before = focused();
        Nav(0, -1);
        if (focused() == before) break;
    }
    ASSERT_EQ(focused(), "SeedRow");
    Press(KeyCodes::Return);
    auto* field = Row("Seed")->Text.get();
    ASSERT_TRUE(field->isFocused());
    Press(KeyCodes::Backspace);
    Press('4');
    Press('2');
    EXPECT_EQ(Settings::GetInt("Seed"), 42);
    Nav(0, -1);  // the arrows belong to the field while typing
    EXPECT_EQ(focused(), "SeedRow");
    Press(KeyCodes::Return);
    EXPECT_FALSE(field->isFocused());
    Step();
    EXPECT_FALSE(field->isFocused()) << "the Return that ended the typing started it again";
}

TEST_F(Focus, the_focused_feature_row_shows_its_description) {
    Open({{"UnLockGun", 1}});
    menu->ChangePage(5);
    Run(0.3);
    Nav(0, -1);
    EXPECT_EQ(focused(), "GunRow");
    EXPECT_EQ(Object("FeatureText")->GetComponent<Text>()->text, "A grappling gun lies somewhere in the house.");
    Nav(0, -1);
    EXPECT_NE(focused(), "GunRow");
    EXPECT_TRUE(Object("FeatureText")->GetComponent<Text>()->text.empty());
}

}  // namespace
}  // namespace hh::test
