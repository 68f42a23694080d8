/*
 * Plays touches, mouse moves and keys into small scenes and checks what the controls store and
 * what their listeners hear. A test builds its controls, feeds input inside Step, which stands for
 * one frame, and then looks at state or at counters filled by listeners. Input given in one Step
 * arrives in the same frame, so how calls are split between Steps is part of what is tested.
 * Listeners hold references to locals of the test, so a control must not fire after those locals
 * are gone.
 */
#include "UiFixture.h"

#include "platform/core/Probe.h"

namespace hh::test {
namespace {

class Controls : public UiFixture {
protected:
    // The listener keeps a reference to clicks, so the caller's counter has to outlive the button.
    Button* MakeButton(const std::string& name, Rect r, int& clicks) {
        GameObject* o = Box(name, nullptr, r);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    /// A control with a background image, which is what the pick finds.
    template <class T>
    T* Control(const std::string& name, Rect r) {
        GameObject* o = Box(name, nullptr, r);
        o->AddComponent<Image>();
        return o->AddComponent<T>();
    }
};

TEST_F(Controls, a_tap_on_a_button_clicks_it_exactly_once) {
    int clicks = 0;
    MakeButton("Option", {0, 0, 100, 100}, clicks);

    Step([] { Input::BeginTouch(3, {50, 50}); });
    EXPECT_EQ(clicks, 0) << "a touch that has only begun is not a click";
    Step();  // held still
    EXPECT_EQ(clicks, 0);
    Step([] { Input::EndTouch(3); });
    EXPECT_EQ(clicks, 1);
    // Idle frames would show a click that is repeated from leftover touch state.
    Step();
    Step();
    EXPECT_EQ(clicks, 1) << "the ended touch must not click again";
}

TEST_F(Controls, a_touch_that_begins_and_ends_within_one_frame_is_a_tap) {
    int clicks = 0;
    MakeButton("Hand", {0, 0, 100, 100}, clicks);
    // Both events wait for the same frame, so the press must be handled before the release and
    // neither may hide the other.
    Step([] {
        Input::BeginTouch(0, {10, 10});
        Input::EndTouch(0);
    });
    EXPECT_EQ(clicks, 1);
}

struct TapCase {
    const char* what;
    Vector2 begin, end;
    bool interactable;
    int expectedClicks;
};

TEST_F(Controls, only_a_touch_that_begins_and_ends_on_an_interactable_button_clicks_it) {
    const TapCase cases[] = {
        {"begins and ends on it", {50, 50}, {60, 60}, true, 1},
        {"slides off before it ends", {50, 50}, {500, 500}, true, 0},
        {"begins elsewhere and ends on it", {500, 500}, {50, 50}, true, 0},
        {"not interactable", {50, 50}, {50, 50}, false, 0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        Button* b = MakeButton("Drop", {0, 0, 100, 100}, clicks);
        b->interactable = c.interactable;
        Step([&] { Input::BeginTouch(1, c.begin); });
        // EndTouch takes no position, so this move decides where the touch ends.
        Step([&] { Input::MoveTouch(1, c.end); });
        Step([&] { Input::EndTouch(1); });
        EXPECT_EQ(clicks, c.expectedClicks);
        // The next case puts a button on the same spot, so this one has to be gone first. It also
        // holds a reference to this round's counter.
        scene->Destroy(&b->gameObject());
        Step();
    }
}

TEST_F(Controls, a_tap_on_a_buttons_label_still_clicks_the_button) {
    int clicks = 0;
    Button* b = MakeButton("Play", {0, 0, 200, 100}, clicks);
    // The label covers the whole button and can be hit itself, so the click has to find its way
    // from the label up to its parent.
    Element<Text>("Label", &b->gameObject(), {0, 0, 200, 100})->raycastTarget = true;
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, a_button_that_destroys_its_own_panel_when_clicked_leaves_the_event_system_sound) {
    GameObject* panel = Box("OptionPanel", nullptr, {0, 0, 400, 400});
    int clicks = 0;
    Button* back = MakeButton("Back", {0, 0, 100, 100}, clicks);
    back->transform().SetParent(&panel->transform(), false);
    // This runs while the button's own click is being delivered, so the panel and the button are
    // destroyed under the event system's hands.
    back->onClick.AddListener([&] { scene->Destroy(panel); });
    // Two fingers end on it in the same frame: the first click destroys it, the second finds it gone.
    Step([] {
        Input::BeginTouch(0, {50, 50});
        Input::BeginTouch(1, {60, 60});
    });
    Step([] {
        Input::EndTouch(0);
        Input::EndTouch(1);
    });
    Step();
    EXPECT_EQ(scene->Find("Back"), nullptr);
    // At least one click is required; whether the second finger still counts is left open.
    EXPECT_GE(clicks, 1);
    // Pressing the same spot again would bring out a pointer still kept to the destroyed button.
    Tap({50, 50});  // nothing left to press
}

struct SliderCase {
    float min, max;
    bool whole;
    float set, stored;
};

TEST_F(Controls, a_slider_on_whole_numbers_stores_truncated_values_within_its_range) {
    // 3.999 becomes 3, so values are not rounded, and -2.5 becomes -2, so they are cut toward zero
    // and not floored to -3. 9 on [0, 4] stops at 4, and without whole numbers 0.25 stays as it is
    // while 2.5 is still held to 2.
    const SliderCase cases[] = {
        {0, 4, true, 2.7f, 2},   {0, 4, true, 3.999f, 3}, {0, 4, true, 9, 4},     {0, 4, true, -3, 0},
        {-5, 5, true, -2.5f, -2}, {0, 1, false, 0.25f, 0.25f}, {0, 2, false, 2.5f, 2},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " on [" << c.min << ", " << c.max << "]");
        auto* s = Control<Slider>("Row", {0, 0, 100, 20});
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setWholeNumbers(c.whole);
        // The listener is added after the range is set up, so changes made by the setup are not
        // counted.
        std::vector<float> heard;
        s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        // When the slider already holds the expected result, as it may for a value clamped to the
        // minimum, no call is expected.
        const float before = s->value();
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.stored);
        EXPECT_EQ(heard, before == c.stored ? std::vector<float>{} : std::vector<float>{c.stored})
            << "listeners hear the stored value, once, and only when it changed";
        s->SetValue(c.set);
        // The limit is one and not an exact count, because the first set may have been no change
        // either.
        EXPECT_LE(heard.size(), 1u) << "setting the same value again is no change";
        scene->Destroy(&s->gameObject());
    }
}

TEST_F(Controls, a_lowered_maximum_pulls_the_value_down_and_tells_the_listeners) {
    auto* s = Control<Slider>("VovuvadSlider", {0, 0, 100, 20});
    s->setWholeNumbers(true);
    s->setMaxValue(2);
    // Brings the value to the old maximum before anyone listens, so what is heard later comes from
    // lowering the maximum.
    s->SetValueWithoutNotify(2);
    // A start value other than the expected 1 makes a missing call visible.
    float heard = -1;
    s->onValueChanged.AddListener([&](float v) { heard = v; });
    s->setMaxValue(1);
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_FLOAT_EQ(heard, 1);
    // Comparisons with NaN are false, so a plain range check would not stop it.
    s->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 1) << "NaN keeps the value";
}

TEST_F(Controls, dragging_a_slider_moves_its_value_along_the_slider_and_not_when_locked) {
    // The slider runs from x = 100 to x = 300. A touch at 150 is (150 - 100) / 200 = 0.25 of the
    // way, which on a range up to 10 is 2.5 and is stored as 2.
    auto* s = Control<Slider>("Fov", {100, 0, 200, 20});
    s->setMaxValue(10);
    s->setWholeNumbers(true);
    Step([] { Input::BeginTouch(0, {150, 10}); });  // a quarter of the way
    EXPECT_FLOAT_EQ(s->value(), 2);
    Step([] { Input::MoveTouch(0, {290, 10}); });  // 95 %: whole numbers truncate to 9
    EXPECT_FLOAT_EQ(s->value(), 9);
    // The finger has left the slider but still drives it, because the drag belongs to the touch
    // that began there.
    Step([] { Input::MoveTouch(0, {900, 10}); });  // past the end
    EXPECT_FLOAT_EQ(s->value(), 10);
    Step([] { Input::EndTouch(0); });

    s->interactable = false;
    // The left end would give the minimum, so a value still at 10 shows that the locked slider
    // ignored the touch.
    Step([] { Input::BeginTouch(0, {100, 10}); });
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(Controls, an_integer_input_field_keeps_its_previous_value_for_text_that_is_not_an_integer) {
    auto* f = Control<InputField>("Seed", {0, 0, 100, 30});
    std::vector<std::string> heard;
    f->onValueChanged.AddListener([&](const std::string& t) { heard.push_back(t); });
    ASSERT_TRUE(f->SetText("1234"));

    struct Case {
        const char* text;
        bool accepted;
    };
    // Only a whole text counts: an optional single minus followed by digits, with no space before
    // it. Empty text is accepted too, so a field can be cleared.
    const Case cases[] = {{"12a", false}, {"abc", false}, {"1.5", false}, {" 7", false}, {"--3", false},
                          {"3-", false},  {"-42", true},  {"0", true},    {"", true},    {"987654", true}};
    std::string expected = "1234";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::SetQuiet(true);
        EXPECT_EQ(f->SetText(c.text), c.accepted);
        Log::SetQuiet(false);
        // A refused text leaves the last accepted one in place, so the expectation carries over
        // from case to case.
        if (c.accepted) expected = c.text;
        EXPECT_EQ(f->text(), expected);
    }
    // Refused texts never reach the listeners; accepted ones arrive once each and in order,
    // starting with the first SetText.
    EXPECT_EQ(heard, (std::vector<std::string>{"1234", "-42", "0", "", "987654"}));

    int value = 0;
    ASSERT_TRUE(f->SetText("-17"));
    EXPECT_TRUE(f->TryGetInt(value));
    EXPECT_EQ(value, -17);
    // SetText checks the form and not the size, so this text is accepted and only the conversion
    // to int fails.
    ASSERT_TRUE(f->SetText("99999999999"));
    EXPECT_FALSE(f->TryGetInt(value)) << "too large for an int";
}

TEST_F(Controls, a_focused_input_field_takes_digit_keys_and_ends_its_edit_on_return) {
    auto* f = Control<InputField>("Seed", {0, 0, 100, 30});
    // A text that no typing here can produce, so an onEndEdit that never fires is noticed.
    std::string ended = "none";
    f->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // Keys go to the focused field, so the tap has to come before them.
    Tap({50, 15});
    ASSERT_TRUE(f->isFocused());
    // The digit keys have consecutive codes, so Alpha0 + 4 is the key 4.
    Step([] { Input::SetKey(KeyCodes::Alpha0 + 4, true); });
    // One frame releases 4 and presses two more keys. The release must not type a second 4, and
    // the dropped A must not swallow the 2 after it.
    Step([] {
        Input::SetKey(KeyCodes::Alpha0 + 4, false);
        Input::SetKey(KeyCodes::A, true);  // not a digit: dropped
        Input::SetKey(KeyCodes::Alpha0 + 2, true);
    });
    EXPECT_EQ(f->text(), "42");
    Step([] { Input::SetKey(KeyCodes::Return, true); });
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "42");
}

TEST_F(Controls, a_tap_flips_a_toggle_and_its_listeners_hear_the_new_state) {
    auto* t = Control<Toggle>("RatToggle", {0, 0, 50, 50});
    std::vector<bool> heard;
    t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap({25, 25});
    EXPECT_TRUE(t->isOn());
    Tap({25, 25});
    EXPECT_FALSE(t->isOn());
    t->SetIsOn(false);  // no change, no call
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Counts the pointer events sent straight to a component through the handler interfaces, beside
// the EventTrigger listeners on the same object.
struct HoverCounter : Component, PointerEnterHandler, PointerExitHandler {
    HH_COMPONENT(HoverCounter)
public:
    int enters = 0, exits = 0;
    void OnPointerEnter(const PointerEventData&) override { ++enters; }
    void OnPointerExit(const PointerEventData&) override { ++exits; }
};
HH_REFLECT(HoverCounter) {}

TEST_F(Controls, the_mouse_pointer_sends_enter_once_when_it_comes_and_exit_once_when_it_leaves) {
    GameObject* row = &Element("FeatureRow", nullptr, {0, 0, 200, 50})->gameObject();
    auto* counter = row->AddComponent<HoverCounter>();
    auto* trigger = row->AddComponent<EventTrigger>();
    int triggerEnters = 0;
    trigger->onPointerEnter.AddListener([&](const PointerEventData&) { ++triggerEnters; });
    Element("Icon", row, {0, 0, 50, 50});  // a child under the pointer keeps its parent entered

    // Starts outside the row, so the next move is a real entry.
    Step([] { Input::SetMousePosition({500, 500}); });
    EXPECT_EQ(counter->enters, 0);
    Step([] { Input::SetMousePosition({100, 25}); });
    Step([] { Input::SetMousePosition({120, 25}); });
    // The child is now the topmost hit, but the pointer is still within the row, so neither an
    // exit nor a second enter may follow.
    Step([] { Input::SetMousePosition({10, 10}); });  // onto the child
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(triggerEnters, 1);
    EXPECT_EQ(counter->exits, 0);
    Step([] { Input::SetMousePosition({900, 25}); });
    EXPECT_EQ(counter->exits, 1);
}

TEST_F(Controls, the_text_probe_answers_a_label_by_name_or_path_and_says_what_is_missing) {
    // The probe has to be registered before it can be found by name.
    RegisterUiProbes();
    const Probes::Fn* probe = Probes::Find("text");
    ASSERT_NE(probe, nullptr);
    GameObject* panel = Box("OptionPanel", nullptr, {0, 0, 10, 10});
    Element<Text>("Title", panel, {0, 0, 10, 10})->text = "Options";
    GameObject* fps = scene->CreateObject("FPS");
    // A TextMesh answers the probe just as a Text does.
    fps->AddComponent<TextMesh>()->text = "60";
    fps->SetActive(false);  // inactive labels still answer

    std::string error;
    // Turns a missing or non-text answer into a marker, so a failed lookup shows up as a mismatch
    // instead of dereferencing an empty result.
    auto ask = [&](const std::string& subject) {
        auto v = (*probe)(*scene, subject, error);
        return v && v->as<std::string>() ? *v->as<std::string>() : std::string("<no text>");
    };
    EXPECT_EQ(ask("Title"), "Options");
    EXPECT_EQ(ask("OptionPanel/Title"), "Options");
    EXPECT_EQ(ask("FPS"), "60");
    EXPECT_FALSE((*probe)(*scene, "Nobody", error));
    EXPECT_NE(error.find("Nobody"), std::string::npos);
    // The object exists but has no label of its own. The one on its child does not count, and the
    // error differs from that for an unknown name.
    EXPECT_FALSE((*probe)(*scene, "OptionPanel", error));
    EXPECT_NE(error.find("no Text"), std::string::npos);
}

TEST_F(Controls, graphic_colour_is_reflected_as_color_for_the_animation_of_alpha) {
    auto* img = Element("Bloom", nullptr, {0, 0, 10, 10});
    // The lookup is by string, so renaming the reflected field would break whatever animates it by
    // this name.
    const FieldInfo* f = img->type().findField("color");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->set(*img, Value(Color{1, 0, 0, 0.25f})));
    EXPECT_FLOAT_EQ(img->alpha(), 0.25f);
    // Written through the setter and read back through the field: 3 is clamped to 1, and both ways
    // reach the same colour.
    img->SetAlpha(3);
    EXPECT_FLOAT_EQ(f->get(*img).as<Color>()->a, 1);
}

}  // namespace
}  // namespace hh::test
