/*
 * Dresses a finished scene for keyboard and mouse play. A table pairs button names with key
 * bindings, and every matching button on a canvas gets a small key label run by a KeyHint. Objects
 * named "Movement" get a StickVisibility, and the canvas gets a caption line for sounds.
 * Everything is found by name, so a button made after this call gets no hint.
 */
#include "content/menu/DesktopHud.h"

#include "content/menu/MenuWidgets.h"
#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "menu/KeyHint.h"
#include "menu/SoundCaptions.h"
#include "menu/StickVisibility.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content::menu {

namespace {

// The button field is a scene object's name, not an action, so several rows may share one action:
// "Hand", "Gas" and "Trap" all use "Interaction".
struct ButtonKey {
    const char* button;
    const char* action;  // the key controller's binding, or "" for a key of the desktop alone
    int defaultKey;
};

// The desktop mapping's defaults (DesktopMapping::DefaultBindings), by the button they press.
const ButtonKey kButtons[] = {
    {"Hand", "Interaction", 'e'},   {"Hand2", "", 'f'},          {"Drop", "DropItem", 'q'},
    {"StandCrouch", "Crouching", 'c'}, {"Hide", "Hide", KeyCodes::Space}, {"StartButton", "Start", KeyCodes::Space},
    {"Option", "Option", KeyCodes::Escape}, {"Lighter", "Lighter", KeyCodes::Mouse0}, {"Shoot", "Shoot", KeyCodes::Mouse0},
    {"Throw", "Shoot", KeyCodes::Mouse0}, {"Grap", "Grap", 'g'},   {"Gas", "Interaction", 'e'},
    {"Trap", "Interaction", 'e'},
};

// The KeyHint sits on the button and not on the label's object, so hiding the label does not
// switch off the component that runs it.
void hint(Scene& s, GameObject& button, const ButtonKey& k, game::KeyControll* keys) {
    if (!button.GetComponent<RectTransform>()) return;
    GameObject* o = UiObject(s, "KeyHint", &button, {1, 1}, {-4, -4}, {110, 26}, {1, 1});
    Text* label = AddLabel(*o, "", 18, TextAnchor::UpperRight);
    label->color = Color{1, 0.9f, 0.6f, 0.95f};
    o->SetActive(false);
    auto* h = button.AddComponent<game::KeyHint>();
    h->Action = k.action;
    h->DefaultKey = k.defaultKey;
    h->KeyControll = keys;
    h->Label = label;
}

}  // namespace

void AttachDesktopHud(Scene& s) {
    auto* keys = s.FindObjectOfType<game::KeyControll>(true);
    // A name the scene lacks just yields no hints, while a name used by several objects gives each
    // of them one.
    for (const ButtonKey& k : kButtons)
        for (GameObject* b : s.FindAllByName(k.button))
            if (!b->destroyPending() && CanvasOf(*b)) hint(s, *b, k, keys);
    for (GameObject* stick : s.FindAllByName("Movement"))
        if (!stick->destroyPending()) stick->AddComponent<game::StickVisibility>();

    // The loop has no break, so the last "Canvas" object that really has a Canvas wins. With none,
    // only the captions are left out; hints and sticks are already attached.
    GameObject* canvas = nullptr;
    for (GameObject* c : s.FindAllByName("Canvas"))
        if (c->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return;
    GameObject* o = UiObject(s, "Captions", canvas, {0.5f, 0}, {0, 150}, {900, 110});
    Text* label = AddLabel(*o, "", 22, TextAnchor::LowerCenter);
    label->color = Color{1, 1, 1, 0.95f};
    auto* captions = o->AddComponent<game::SoundCaptions>();
    captions->Label = label;
    // The captions are given the pause object to hide behind; without a GameControll the field
    // keeps its default.
    if (auto* gc = s.FindObjectOfType<game::GameControll>(true)) captions->HideWhile = gc->Option;
}

}  // namespace hh::content::menu
