// The desktop mapping: keys, mouse and controller become the touches and
// axes a phone player would make. Frames are stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/input/DesktopMapping.h"
#include "platform/input/Input.h"

namespace hh {
namespace {

// Letter keys use their lowercase character as the code, so no table is needed for them.
constexpr int kE = 'e', kW = 'w', kA = 'a', kS = 's', kD = 'd';

// Drives a DesktopMapping through whole input frames and reads the outcome from Input, as game
// code would.
class Mapping : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static and would otherwise carry keys, touches and cursor state from one test
        // into the next.
        Input::Reset();
        Input::setScreenSize({1280, 720});
        // Positions of the buttons now on screen; a name missing here counts as not shown.
        shown = {{"Hand", {1100, 200}}, {"StartButton", {640, 100}}, {"Option", {40, 680}}};
        // Looks into the map on each call, so a test can show or hide buttons midway by changing
        // it.
        m.SetButtonLookup([this](const std::string& n) -> std::optional<Vector2> {
            auto it = shown.find(n);
            if (it == shown.end()) return std::nullopt;
            return it->second;
        });
    }
    // One frame: the input step of the engine, with `events` in the middle.
    template <class F>
    void Frame(F&& events, float dt = 1.0f / 60.0f) {
        // The order matters: both sides open the frame before events arrive, and EndFrame then
        // turns the collected state into touches and axes. Reading Input before EndFrame would
        // miss this frame's outcome.
        Input::BeginFrame();
        m.BeginFrame();
        events();
        m.EndFrame(dt);
    }
    void Frame() {
        Frame([] {});
    }
    // Returns a pointer into the list of the current frame, or null when that finger isn't down.
    // The tests call it again after a Frame instead of keeping the pointer.
    const Touch* Find(int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) return &t;
        return nullptr;
    }

    // Starts with the default bindings; a test that wants others replaces them with SetBindings.
    DesktopMapping m;
    std::map<std::string, Vector2> shown;
};

TEST_F(Mapping, a_key_bound_to_interaction_touches_the_hand_button_until_the_key_goes_up) {
    m.SetBindings({{"Interaction", kE, "Hand"}});
    Frame([&] { m.KeyDown(kE); });
    ASSERT_EQ(Input::touchCount(), 1);
    // A copy, so that the finger id can still be compared after later frames.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{1100, 200}));
    EXPECT_TRUE(Input::GetKeyDown(kE));
    // Held: the touch stays where it began, stationary, for as long as the key is down.
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
        EXPECT_EQ(Input::GetTouch(0).position, (Vector2{1100, 200}));
        EXPECT_EQ(Input::GetTouch(0).fingerId, t.fingerId);
    }
    Frame([&] { m.KeyUp(kE); });
    ASSERT_EQ(Input::touchCount(), 1);
    // An ended touch is shown for one frame more and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Mapping, a_key_tapped_within_one_frame_still_shows_the_touch_beginning) {
    m.SetBindings({{"Interaction", kE, "Hand"}});
    Frame([&] {
        m.KeyDown(kE);
        // Down and up arrive before EndFrame. If the release took effect at once, the game would
        // never see the touch begin, so it is held back: Began in this frame, Ended in the next.
        m.KeyUp(kE);
    });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Mapping, a_shared_key_taps_the_first_of_its_buttons_on_screen_or_nothing) {
    // Space is bound twice. The first binding whose button the lookup finds gets the touch, and
    // only that one.
    m.SetBindings({{"Hide", ' ', "Hide"}, {"Start", ' ', "StartButton"}, {"MapSize", '\t', ""}});
    Frame([&] { m.KeyDown(' '); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 100}));  // "Hide" is not shown
    Frame([&] { m.KeyUp(' '); });
    // Lets the ended touch disappear, so the count of zero below is about the next key alone.
    Frame();
    // A binding without a button only holds its key.
    Frame([&] { m.KeyDown('\t'); });
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKey('\t'));
    // With no button on screen the key has nothing to touch, though the binding exists.
    shown.clear();
    Frame([&] { m.KeyDown(' '); });
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Mapping, the_default_table_has_the_bindings_a_desktop_player_expects) {
    struct Want {
        const char* action;
        int key;
        const char* button;
    };
    const Want wants[] = {{"Interaction", 'e', "Hand"}, {"Doors", 'f', "Hand2"},     {"DropItem", 'q', "Drop"},
                          {"Crouching", 'c', "StandCrouch"}, {"Hide", ' ', "Hide"},   {"Option", 27, "Option"},
                          {"Grap", 'g', "Grap"},        {"Shoot", KeyCodes::Mouse0, "Shoot"}, {"MapSize", '\t', ""}};
    const auto& table = DesktopMapping::DefaultBindings();
    for (const Want& w : wants) {
        bool found = false;
        // Action, key and button must match within one entry; further bindings and their order are
        // left open.
        for (const KeyBinding& b : table) found |= b.action == w.action && b.keyCode == w.key && b.button == w.button;
        EXPECT_TRUE(found) << w.action;
    }
}

TEST_F(Mapping, wasd_and_the_arrows_drive_the_joystick_axes) {
    struct Case {
        std::vector<int> keys;
        float h, v;
    };
    // Opposite keys cancel to 0, and two keys for the same direction give 1, not 2.
    const Case cases[] = {
        {{kW}, 0, 1},
        {{kS}, 0, -1},
        {{kA}, -1, 0},
        {{kD}, 1, 0},
        {{KeyCodes::UpArrow, KeyCodes::RightArrow}, 1, 1},
        {{kA, kD}, 0, 0},
        {{kW, KeyCodes::UpArrow}, 0, 1},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        Frame([&] {
            for (int k : c.keys) m.KeyDown(k);
        });
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.h);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.v);
        // Releases the keys before the next case, and shows that the axis drops to 0 in the same
        // frame without easing out.
        Frame([&] {
            for (int k : c.keys) m.KeyUp(k);
        });
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    }
}

TEST_F(Mapping, the_locked_mouse_steers_with_a_held_look_touch_on_the_right_half) {
    Input::setCursorLocked(true);
    // The first motion only puts the touch down; movement is reported from the second one on.
    Frame([&] { m.MouseMotion({0, 0}, {20, -12}); });
    const Touch* t = Find(DesktopMapping::kLookFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    // The screen is 1280 wide, so anything above 640 lies in the right half.
    EXPECT_GT(t->position.x, 640);
    Frame([&] { m.MouseMotion({0, 0}, {28, 8}); });
    t = Find(DesktopMapping::kLookFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    // A mouse pixel is a quarter of a touch pixel: "MouseSen" is degrees per touch pixel.
    EXPECT_EQ(t->deltaPosition, (Vector2{28 * m.lookPixelScale, 8 * m.lookPixelScale}));
    // A still mouse: the touch stays down, stationary, so the game's rays keep running.
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_NE(Find(DesktopMapping::kLookFinger), nullptr);
    EXPECT_EQ(Find(DesktopMapping::kLookFinger)->phase, TouchPhase::Stationary);
    // Unlocked, the touch lets go and motion moves the pointer only.
    Input::setCursorLocked(false);
    // One frame for the touch to be reported as ended, so that it is gone in the next.
    Frame();
    Frame([&] { m.MouseMotion({300, 300}, {40, 0}); });
    EXPECT_EQ(Find(DesktopMapping::kLookFinger), nullptr);
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 300}));
}

TEST_F(Mapping, the_hidden_pointer_of_play_steers_the_view_and_a_shown_one_clicks) {
    // During play the game confines and hides the pointer (not locked): a desktop player
    // still looks around with the mouse; the pause panel shows the pointer to click.
    Input::setCursorLocked(false);
    // A hidden pointer is enough to steer; the lock stays off throughout this test.
    Input::setCursorVisible(false);
    Frame([&] { m.MouseMotion({0, 0}, {20, -12}); });
    ASSERT_NE(Find(DesktopMapping::kLookFinger), nullptr);
    EXPECT_GT(Find(DesktopMapping::kLookFinger)->position.x, 640);
    Input::setCursorVisible(true);
    Frame();
    Frame([&] { m.MouseButton(0, true, {200, 300}); });
    EXPECT_EQ(Find(DesktopMapping::kLookFinger), nullptr);
    ASSERT_NE(Find(DesktopMapping::kPointerFinger), nullptr);
}

TEST_F(Mapping, nothing_is_negated_for_mirror_mode_the_game_does_that_itself) {
    // The mapping has no mirror switch: right is positive, whatever the view.
    Input::setCursorLocked(true);
    // Puts the look touch down first, as the frame in which it begins isn't the one to read a
    // movement from.
    Frame([&] { m.MouseMotion({0, 0}, {1, 0}); });
    Frame([&] {
        m.MouseMotion({0, 0}, {12, 0});
        m.KeyDown(kD);
    });
    EXPECT_GT(Find(DesktopMapping::kLookFinger)->deltaPosition.x, 0);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(Mapping, a_left_click_with_the_pointer_free_is_a_touch_that_follows_the_pointer) {
    Frame([&] { m.MouseButton(0, true, {200, 300}); });
    const Touch* t = Find(DesktopMapping::kPointerFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, (Vector2{200, 300}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame([&] { m.MouseMotion({210, 290}, {10, -10}); });
    EXPECT_EQ(Find(DesktopMapping::kPointerFinger)->phase, TouchPhase::Moved);
    // The difference between the two positions: 210 - 200 and 290 - 300.
    EXPECT_EQ(Find(DesktopMapping::kPointerFinger)->deltaPosition, (Vector2{10, -10}));
    Frame([&] { m.MouseButton(0, false, {210, 290}); });
    EXPECT_EQ(Find(DesktopMapping::kPointerFinger)->phase, TouchPhase::Ended);
    // Locked, the same button fires through its binding instead.
    Frame();
    Input::setCursorLocked(true);
    // The button has to be on screen for its binding to touch it, and the fixture doesn't show it
    // by default.
    shown["Shoot"] = {1200, 100};
    Frame([&] { m.MouseButton(0, true, {0, 0}); });
    EXPECT_EQ(Find(DesktopMapping::kPointerFinger), nullptr);
    // Besides the held look touch, one touch: the binding's, on its button.
    ASSERT_NE(Find(DesktopMapping::kLookFinger), nullptr);
    ASSERT_EQ(Input::touchCount(), 2);
    bool onShoot = false;
    // Searches by position, since the order of the touches in the list isn't something to rely on.
    for (const Touch& t : Input::touches()) onShoot |= t.position == Vector2{1200, 100};
    EXPECT_TRUE(onShoot);
}

TEST_F(Mapping, sdl_events_reach_the_same_mapping) {
    m.SetBindings({{"Interaction", kE, "Hand"}});
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_e;
    Frame([&] { EXPECT_TRUE(m.HandleEvent(e)); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    e.key.repeat = 1;  // auto-repeat changes nothing
    Frame([&] { m.HandleEvent(e); });
    // A repeated key-down taken as a new press would read Began again here.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100, click.button.y = 20;  // 20 points from the top
    // Two pixels per point: x is 100 * 2 = 200. The event counts y from the top and Input from the
    // bottom, so y is 720 - 20 * 2 = 680.
    m.SetPointScale(2, 2);
    Frame([&] { m.HandleEvent(click); });
    const Touch* t = Find(DesktopMapping::kPointerFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, (Vector2{200, 720 - 40}));

    struct Key {
        SDL_Keycode sdl;
        int code;
    };
    const Key keys[] = {{SDLK_a, 'a'},           {SDLK_z, 'z'},          {SDLK_SPACE, 32},
                        {SDLK_ESCAPE, 27},       {SDLK_TAB, 9},          {SDLK_UP, KeyCodes::UpArrow},
                        {SDLK_LEFT, KeyCodes::LeftArrow}, {SDLK_F1, KeyCodes::F1}, {SDLK_LSHIFT, KeyCodes::LeftShift},
                        {SDLK_KP_0, 256},        {SDLK_1, '1'},          {SDLK_AUDIOMUTE, 0}};
    // Letters, digits, space, escape and tab keep their character codes, other keys get codes of
    // their own, and a key without one gives 0.
    for (const Key& k : keys) EXPECT_EQ(DesktopMapping::KeyCodeFromSdl(k.sdl), k.code) << SDL_GetKeyName(k.sdl);
}

TEST_F(Mapping, a_controller_moves_looks_and_taps_the_same_buttons) {
    Frame([&] {
        m.ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
        // SDL's stick axis is negative when pushed forward, so the mapping turns the sign: -1
        // becomes Vertical 1.
        m.ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed forward
        m.ControllerButton(SDL_CONTROLLER_BUTTON_A, true);
    });
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    ASSERT_NE(Find(DesktopMapping::kBindingFingerBase), nullptr);  // "Interaction" is the first default binding
    EXPECT_EQ(Find(DesktopMapping::kBindingFingerBase)->position, (Vector2{1100, 200}));
    Frame([&] {
        // Sets the stick nearly, not exactly, to rest: 0.1 must read as 0, or the player would
        // drift.
        m.ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the dead zone
        m.ControllerButton(SDL_CONTROLLER_BUTTON_A, false);
        m.ControllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    });
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Find(DesktopMapping::kBindingFingerBase)->phase, TouchPhase::Ended);
    ASSERT_NE(Find(DesktopMapping::kLookFinger), nullptr);  // the right stick looks even unlocked
    // No new event is sent: a stick held to the side must go on turning the view in each frame.
    Frame();
    EXPECT_EQ(Find(DesktopMapping::kLookFinger)->phase, TouchPhase::Moved);
    // At full deflection the touch moves stickLookSpeed pixels a second, so one frame of 1/60 s
    // gets a sixtieth of that.
    EXPECT_NEAR(Find(DesktopMapping::kLookFinger)->deltaPosition.x, m.stickLookSpeed / 60.0f, 0.01f);
}

TEST_F(Mapping, the_players_look_factors_scale_and_invert_each_axis_of_mouse_and_stick) {
    Input::setCursorLocked(true);
    // The x movement is doubled and the y movement turned round: (10, 6) becomes (20, -6) before
    // lookPixelScale is applied.
    m.lookAxisScale = {2, -1};
    Frame([&] { m.MouseMotion({0, 0}, {1, 1}); });  // begins the look touch
    Frame([&] { m.MouseMotion({0, 0}, {10, 6}); });
    const Touch* t = Find(DesktopMapping::kLookFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->deltaPosition, (Vector2{20 * m.lookPixelScale, -6 * m.lookPixelScale}));
    // A factor that is not a number must not poison the view: it counts as 1.
    m.lookAxisScale = {std::nanf(""), 1};
    Frame([&] { m.MouseMotion({0, 0}, {4, 0}); });
    EXPECT_EQ(Find(DesktopMapping::kLookFinger)->deltaPosition.x, 4 * m.lookPixelScale);
}

TEST_F(Mapping, controller_buttons_read_as_keys_and_each_device_is_told_apart) {
    Frame([&] { m.ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true); });
    // The key code of a controller button is JoystickButton0 plus SDL's own number for the button.
    EXPECT_TRUE(Input::GetKeyDown(KeyCodes::JoystickButton0 + SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    Frame([&] { m.ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false); });
    EXPECT_FALSE(Input::GetKey(KeyCodes::JoystickButton0 + SDL_CONTROLLER_BUTTON_DPAD_DOWN));

    // Plays each event in a frame of its own, so lastDevice tells about that event alone.
    auto event = [&](SDL_Event e) { Frame([&] { m.HandleEvent(e); }); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_e;
    event(key);
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    EXPECT_FALSE(Input::touchSeen());
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    event(pad);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Controller);
    // A touch screen's finger arrives as a mouse click marked as touch.
    SDL_Event finger{};
    finger.type = SDL_MOUSEBUTTONDOWN;
    // This id is how SDL marks mouse events that it made from a touch screen; without it the click
    // would count as the mouse.
    finger.button.which = SDL_TOUCH_MOUSEID;
    finger.button.button = SDL_BUTTON_LEFT;
    event(finger);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    EXPECT_TRUE(Input::touchSeen());
    SDL_Event mouse{};
    // The id stays at zero here, so this is a real mouse, and the last device changes back.
    mouse.type = SDL_MOUSEMOTION;
    event(mouse);
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    EXPECT_TRUE(Input::touchSeen());  // once seen, for the rest of the run
}

TEST_F(Mapping, losing_focus_lets_go_of_every_key_and_touch) {
    Input::setCursorLocked(true);
    // Leaves two keys and the look touch held, with no release sent for them later.
    Frame([&] {
        m.KeyDown(kE);
        m.KeyDown(kW);
        m.MouseMotion({0, 0}, {3, 3});
    });
    Frame([&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        m.HandleEvent(e);
    });
    EXPECT_FALSE(Input::GetKey(kE));
    EXPECT_FALSE(Input::GetKey(kW));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // The touches aren't dropped silently: the game first sees them end, and the frame after that
    // has none.
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace hh
