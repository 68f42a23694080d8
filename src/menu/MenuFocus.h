// Keyboard and controller control of a screen of buttons and option rows
// (the menu's pages, the pause panel): one control has the focus, and its row
// shows a highlight once the keyboard or a controller is used.
//
//   Up, Down (arrows, W/S, the left stick, the D-pad)  the nearest control above or below
//   Left, Right                                        a slider steps down or up; elsewhere the nearest control aside
//   Tab                                                the next control in reading order
//   Enter, Space, controller A                         presses a button, flips a toggle, starts typing in a field
//   Esc, controller B                                  the screen's way back ("Continue", "Back2", "Back", "More")
//
// Only controls that are shown, enabled and the topmost element at their own
// centre take part, so a loading screen or a prompt over the page keeps the
// focus off what it covers. While a field is typed in, or a key row waits for
// its key, the keys are theirs. A touch or a click hides the highlight again.
// The focused control's row also hears pointer enter and exit, so hover texts
// show for the keyboard too.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class InputField;
class Selectable;
}

namespace hh::game {

class MenuFocus : public Component {
    HH_COMPONENT(MenuFocus)
public:
    /// Held direction: first repeat after RepeatDelay, then every RepeatRate. [Units: s, real time]
    float RepeatDelay = 0.4f;
    float RepeatRate = 0.12f;
    /// Slider step of a float slider, as a part of its range.
    float FloatStep = 0.05f;

    /// The control with the focus, or null.
    Ref<hh::Selectable> Focused;
    /// Whether the highlight shows (after a key or a controller input).
    bool Showing = false;

    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The controls that can take the focus now, top to bottom and left to right.
    std::vector<hh::Selectable*> Candidates() const;
    /// Gives the focus to `s` (null clears it).
    void Focus(hh::Selectable* s);
    /// Moves the focus one step: (0, 1) up, (0, -1) down, (±1, 0) aside.
    void Move(Vector2 direction);
    /// Presses the focused control.
    void Activate();
    /// Presses the screen's way back; false when it has none.
    bool GoBack();

private:
    int heldDirection();
    void show(bool on);
    void tellHover(hh::Selectable* s, bool enter);

    int lastDir_ = 0;
    float heldFor_ = 0, nextRepeat_ = 0;
    bool typing_ = false;
    Ref<InputField> pendingField_;
    uint64_t shownFrame_ = 0;
};

}  // namespace hh::game
