/*
 * LateUpdate looks at the last used device, shows or hides the label's object to match, and while
 * it is shown turns the result of Code into text with KeyLabel. The binding is looked up again
 * each time, so a changed one appears at the next LateUpdate.
 */
#include "menu/KeyHint.h"

#include "flow/KeyControll.h"
#include "menu/KeyNames.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace hh::game {

HH_REFLECT(KeyHint) {
    HH_FIELD(Action);
    HH_FIELD(DefaultKey);
    HH_FIELD(KeyControll);
    HH_FIELD(Label);
}

namespace {

// Names must match exactly, including case. The 0 for an unknown name sends Code to DefaultKey.
int bound(const hh::game::KeyControll& k, const std::string& action) {
    if (action == "Grap") return k.Grap;
    if (action == "Restart") return k.Restart;
    if (action == "Option") return k.Option;
    if (action == "Shoot") return k.Shoot;
    if (action == "MapSize") return k.MapSize;
    if (action == "DropItem") return k.DropItem;
    if (action == "Crouching") return k.Crouching;
    if (action == "Interaction") return k.Interaction;
    if (action == "Hide") return k.Hide;
    if (action == "Start") return k.Start;
    if (action == "Lighter") return k.Lighter;
    return 0;
}

}  // namespace

int KeyHint::Code() const {
    // An empty controller reference counts as unbound, and so does a stored code of 0 or less.
    const int code = KeyControll ? bound(*KeyControll, Action) : 0;
    return code > 0 ? code : DefaultKey;
}

void KeyHint::LateUpdate() {
    hh::Text* label = Label.get();
    if (!label) return;
    const bool show = Input::lastDevice() == InputDevice::KeyboardMouse;
    GameObject& o = label->gameObject();
    if (o.activeSelf() != show) o.SetActive(show);
    if (!show) return;
    const std::string text = KeyLabel(Code());
    // The text is written only when it differs from what the label already shows.
    if (label->text != text) label->text = text;
}

}  // namespace hh::game
