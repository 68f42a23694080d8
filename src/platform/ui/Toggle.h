// An on/off switch; a tap flips it.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hh {

class Toggle : public Selectable {
    HH_COMPONENT(Toggle)
public:
    /// Called with the new state whenever it changes.
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the state; listeners hear of it only when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(Vector2 position) override;

private:
    bool isOn_ = false;
};

}  // namespace hh
