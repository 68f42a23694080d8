// How an option row's control shows its state: a slider's fill and handle, a
// toggle's check mark, an input field's text (with a caret while it is being
// typed in), the control dimmed while it is locked, and the row's highlight
// while the keyboard or a controller has it in focus.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class Image;
class InputField;
class Selectable;
class Slider;
class Text;
class Toggle;
}  // namespace hh

namespace hh::game {

class ControlLook : public Component {
    HH_COMPONENT(ControlLook)
public:
    Ref<hh::Slider> Slider;
    Ref<hh::Toggle> Toggle;
    Ref<hh::InputField> Field;
    /// The control's background, dimmed while the control is locked.
    Ref<hh::Image> Background;
    /// The slider's fill (a horizontally filled image) and its handle.
    Ref<hh::Image> Fill;
    Ref<GameObject> Handle;
    /// The toggle's check mark.
    Ref<GameObject> Check;
    /// The input field's text.
    Ref<hh::Text> FieldText;
    /// The row's highlight, shown while the row has the focus.
    Ref<GameObject> Highlight;
    Color Normal{0.16f, 0.16f, 0.18f, 0.95f};
    Color Locked{0.09f, 0.09f, 0.09f, 0.6f};
    /// Set by the focus navigation.
    bool Focused = false;

    void LateUpdate() override;
    /// The control this look shows.
    hh::Selectable* control() const;
};

}  // namespace hh::game
