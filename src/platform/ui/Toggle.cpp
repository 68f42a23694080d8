/*
 * Holds an on/off state; taps go through SetIsOn, so listeners are called only for a real change.
 */
#include "platform/ui/Toggle.h"

namespace hh {

HH_REFLECT(Toggle) {
    HH_BASE(Selectable);
    r.field("isOn", &Toggle::isOn_);
    HH_OP(SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(Vector2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace hh
