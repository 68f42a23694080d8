// The base of the controls a finger works (Button, Toggle, Slider,
// InputField). The event system finds a control by walking up from the
// topmost element under the touch, so a control's caption or background
// child still reaches it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class Selectable : public Component {
    HH_COMPONENT(Selectable)
public:
    /// False: the control ignores touches and code-driven presses (it still shows and is picked).
    bool interactable = true;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    // ---- called by the event system; positions in screen pixels ----
    virtual void OnPointerDown(Vector2 position) {}
    virtual void OnDrag(Vector2 position) {}
    virtual void OnPointerUp(Vector2 position) {}
    /// The touch ended on the control it began on.
    virtual void OnPointerClick(Vector2 position) {}
    /// Another control took the focus (an input field ends its edit).
    virtual void OnDeselect() {}
};

}  // namespace hh
