/*
 * Runs a button's click listeners, provided the button is interactable.
 */
#include "platform/ui/Button.h"

namespace hh {

HH_REFLECT(Button) {
    HH_BASE(Selectable);
    HH_OP(Press);
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace hh
