// An on-screen button: a tap (a touch that begins and ends on it) clicks it.
//
// The game also recognises many of its buttons by the name of the first
// element under a touch that has just begun (EventSystem::RaycastAll), so
// a button's object carries the button's name.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hh {

class Button : public Selectable {
    HH_COMPONENT(Button)
public:
    UiEvent<> onClick;

    /// Clicks the button as a tap would: nothing when it is not interactable.
    void Press();

    void OnPointerClick(Vector2 position) override { Press(); }
};

}  // namespace hh
