// The desktop extras of the play screen: captions for sounds, the keys on the
// on-screen buttons, the joystick drawn only after a touch, and the look and
// key options that reach the desktop mapping.
#include <cmath>

#include "FlowTestSupport.h"
#include "content/DesktopBindings.h"
#include "flow/KeyControll.h"
#include "menu/KeyHint.h"
#include "menu/SoundCaptions.h"
#include "menu/StickVisibility.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::test {
namespace {

using game::SoundCaptions;

class DesktopHud : public FlowScene {};

struct WhereCase {
    // Position in the listener's own frame: +x is right, +y is up and +z is ahead.
    Vector3 local;
    const char* en;
};

TEST_F(DesktopHud, a_caption_says_where_a_sound_is_as_the_player_faces) {
    // A direction is named only when its share of the offset is large enough: 4 and -4 give two
    // words, while the 0.1 beside -4 adds none. An offset of 0.1 on both axes is too close to name
    // anything.
    const WhereCase cases[] = {
        {{0, 0, 5}, "ahead"},       {{0, 0, -5}, "behind"},      {{-5, 0, 0}, "left"},
        {{5, 0, 0}, "right"},       {{4, 0, -4}, "behind, right"}, {{-4, 0, 4}, "ahead, left"},
        {{0, 6, 5}, "ahead, above"}, {{0, -4, 0.1f}, "below"},    {{0.1f, 0, 0.1f}, ""},
    };
    for (const WhereCase& c : cases) EXPECT_EQ(SoundCaptions::Where(c.local, 0), c.en) << c.en;
    EXPECT_EQ(SoundCaptions::Where({0, 0, -5}, 1), "后方");
    EXPECT_EQ(SoundCaptions::Where({-4, 0, 4}, 2), "前・左");
    // A NaN coordinate must give an empty text rather than some direction.
    EXPECT_EQ(SoundCaptions::Where({std::nanf(""), 0, 1}, 0), "");
}

TEST_F(DesktopHud, with_captions_on_a_sound_in_the_house_gets_a_line_for_three_seconds) {
    GameObject* ears = scene->CreateObject("Ears");
    ears->AddComponent<AudioListener>();
    GameObject* hud = scene->CreateObject("Captions");
    auto* label = hud->AddComponent<Text>();
    auto* captions = hud->AddComponent<SoundCaptions>();
    captions->Label = label;
    GameObject* behind = scene->CreateObject("Vethra");
    behind->transform().setPosition({0, 0, -6});
    auto* source = behind->AddComponent<AudioSource>();
    source->spatialBlend = 1;
    auto step = Synth::Clip("VethraStep_0", Synth::Sine(0.2f, 300));
    auto own = Synth::Clip("WoodStep_Player_0", Synth::Sine(0.2f, 300));
    Step();

    source->PlayOneShot(step);
    Step();
    EXPECT_TRUE(label->text.empty()) << "captions are off until chosen";

    Settings::SetInt("Captions", 1);
    source->PlayOneShot(step);
    source->PlayOneShot(own);  // the player's own steps need no caption
    Step();
    // The exact match also proves that the player's own step added no second line.
    EXPECT_EQ(label->text, "Footsteps (behind)");
    behind->transform().setPosition({5, 0, 0});
    source->PlayOneShot(step);  // a repeated sound moves its one line on
    Step();
    ASSERT_EQ(captions->Lines().size(), 1u);
    EXPECT_EQ(captions->Lines()[0], "Footsteps (right)");
    GameObject* panel = scene->CreateObject("OptionPanel");
    captions->HideWhile = panel;
    // The panel was created active, so this frame blanks the label. The line itself is kept and
    // its time runs on, which is why the same text returns once the panel is inactive.
    Step();
    EXPECT_TRUE(label->text.empty()) << "the pause panel is not covered";
    panel->SetActive(false);
    Step();
    EXPECT_EQ(label->text, "Footsteps (right)");
    Settings::SetInt("Lan", 1);
    source->PlayOneShot(Synth::Clip("DoorCreak", Synth::Sine(0.2f, 200)));
    Step();
    // The newest line comes last. The creak plays from the same source, still at x = 5, so the
    // Chinese caption says right as well.
    EXPECT_EQ(captions->Lines().back(), "门吱呀作响（右侧）");
    // Just over the three seconds a line lasts, counted from the latest sound, so the older
    // footsteps line has gone too.
    Run(3.1);
    EXPECT_TRUE(label->text.empty());
    scene->Destroy(hud);
    Step();
    source->PlayOneShot(step);  // no captions component: nobody listens, nothing breaks
    Step();
}

TEST_F(DesktopHud, a_button_shows_its_key_while_keyboard_and_mouse_are_in_use) {
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = scene->CreateObject("Hand", canvas);
    button->AddComponent<RectTransform>();
    // The label has an object of its own under the button, so hiding the key leaves the button,
    // and the KeyHint component on it, active and able to show the key again.
    GameObject* hintObj = scene->CreateObject("KeyHint", button);
    auto* label = hintObj->AddComponent<Text>();
    auto* keys = scene->CreateObject("Keys")->AddComponent<game::KeyControll>();
    auto* hint = button->AddComponent<game::KeyHint>();
    hint->Action = "Interaction";
    hint->KeyControll = keys;
    hint->Label = label;
    Step();
    EXPECT_FALSE(hintObj->activeSelf()) << "no device seen yet: a phone shows no keys";
    Input::SetLastDevice(InputDevice::KeyboardMouse);
    Step();
    EXPECT_TRUE(hintObj->activeSelf());
    EXPECT_EQ(label->text, "E");
    // Changed after the hint has already shown E: the key has to be looked up again while running,
    // not once at the start. The label shows the character in upper case.
    keys->Interaction = 'x';  // the key-binding file changed it
    Step();
    EXPECT_EQ(label->text, "X");
    hint->Action = "Doors";  // not a binding of the key controller: the button's own key
    hint->DefaultKey = 'f';
    Step();
    EXPECT_EQ(label->text, "F");
    Input::SetLastDevice(InputDevice::Touch);
    Step();
    EXPECT_FALSE(hintObj->activeSelf());
    // The hint is already hidden by the touch, so this checks that a controller does not bring it
    // back.
    Input::SetLastDevice(InputDevice::Controller);
    Step();
    EXPECT_FALSE(hintObj->activeSelf());
}

TEST_F(DesktopHud, the_joystick_is_drawn_only_once_a_touch_has_been_seen) {
    GameObject* stick = scene->CreateObject("Movement");
    auto* area = stick->AddComponent<Image>();
    GameObject* base = scene->CreateObject("Joystick Base", stick);
    auto* ring = base->AddComponent<Image>();
    // The knob sits one level below the ring, so the hiding has to reach nested images and not
    // just direct children.
    auto* knob = scene->CreateObject("Joystick Handle", base)->AddComponent<Image>();
    stick->AddComponent<game::StickVisibility>();
    Input::SetLastDevice(InputDevice::KeyboardMouse);
    Step();
    EXPECT_FALSE(ring->enabled());
    EXPECT_FALSE(knob->enabled());
    // Only the images below the stick are switched off. With its own image disabled as well, the
    // stick could not receive the first touch that is meant to reveal it.
    EXPECT_TRUE(area->enabled()) << "the stick's own touch area stays";
    Input::SetLastDevice(InputDevice::Touch);
    Step();
    EXPECT_TRUE(ring->enabled());
    Input::SetLastDevice(InputDevice::KeyboardMouse);
    Step();
    EXPECT_TRUE(knob->enabled()) << "once seen, for the rest of the run";
}

TEST_F(DesktopHud, the_look_options_reach_the_desktop_mapping_and_filling_follows_the_interaction_key) {
    // Must come before any of the settings below are written, as it checks the values used when
    // nothing is stored.
    EXPECT_EQ(content::LookAxisScale(), (Vector2{1, 1}));  // never stored: the table's defaults
    Settings::SetFloat("MouseX", 1.5f);
    Settings::SetInt("InvertY", 1);
    EXPECT_EQ(content::LookAxisScale(), (Vector2{1.5f, -1}));
    // Direction comes from the invert flags alone. With -3 replaced by 1 and InvertY still set, y
    // is 1 x -1 = -1; taking -3 as it stands would give 3.
    Settings::SetFloat("MouseY", -3);  // a factor that makes no sense counts as 1
    Settings::SetInt("InvertX", 1);
    EXPECT_EQ(content::LookAxisScale(), (Vector2{-1.5f, -1}));

    scene->CreateObject("Keys")->AddComponent<game::KeyControll>()->Interaction = 'x';
    int fills = 0;
    // The bindings are built from the scene, so the key controller and its changed key must be in
    // place before this call.
    for (const KeyBinding& b : content::DesktopBindingsFor(*scene)) {
        if (b.action == "Interaction" || b.action == "Fill") {
            EXPECT_EQ(b.keyCode, 'x') << b.action << " " << b.button;
        }
        fills += b.action == "Fill";
    }
    // The loop would pass without meeting a single Fill binding, so the count makes sure that both
    // were there to be checked.
    EXPECT_EQ(fills, 2);
}

}  // namespace
}  // namespace hh::test
