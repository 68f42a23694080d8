/*
 * Builds the on-screen controls for carried items under one parent object and hands them back as
 * pointers in an ItemsInterface. The helpers stack up: place makes a positioned object,
 * roundButton and line put an image or a text on it, and caption fills a button with its label.
 * New objects are switched off once built, so the caller holds the pointers it needs to show them
 * later. A hand button passed in by the caller is taken over as it is.
 */
#include "content/items/ItemsInterface.h"

#include <string>

#include "content/UiSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content {

namespace {

// The anchor is a fraction of the parent and pos an offset from that point: {1, 0} with {-250,
// 540} means 250 left of and 540 above the bottom right corner.
GameObject* place(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject* o = scene.CreateObject(name, &parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

// The label is a child named after its owner, so "Drop" gets "DropLabel", and it stretches with
// the owner, which keeps the text centred whatever the button's size.
Text* caption(Scene& scene, GameObject& on, const std::string& text, int size, const Color& colour) {
    GameObject* o = scene.CreateObject(on.name() + "Label", &on);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = colour;
    // A label is read, not touched: the touch must find the button under it.
    t->raycastTarget = false;
    return t;
}

/// A round button; the label names what it does, the game finds it by its object name.
GameObject* roundButton(Scene& scene, GameObject& parent, const std::string& name, Vector2 pos, float size,
                        const Color& colour, const std::string& label) {
    // The anchor is fixed to the bottom right corner, so callers pass a negative x and a positive
    // y.
    GameObject* b = place(scene, parent, name, {1, 0}, pos, {size, size});
    auto* image = b->AddComponent<Image>();
    image->sprite = DiscSprite(scene);
    image->color = colour;
    b->AddComponent<Button>();
    caption(scene, *b, label, 22, Color(1, 1, 1, 0.9f));
    b->SetActive(false);
    return b;
}

// The text starts empty and the object is returned rather than its Text, so whoever shows the line
// must fetch the component and fill it as well.
GameObject* line(Scene& scene, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                 int fontSize, const Color& colour) {
    GameObject* o = place(scene, parent, name, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = colour;
    t->raycastTarget = false;
    o->SetActive(false);
    return o;
}

}  // namespace

ItemsInterface BuildItemsInterface(Scene& scene, GameObject& controls, GameObject* hand) {
    ItemsInterface ui;
    // An existing hand keeps its look, place and active state; only a newly made one gets the
    // colour and the "E" label.
    ui.hand =
        hand ? hand : roundButton(scene, controls, "Hand", {-250, 540}, 130, Color(0.95f, 0.85f, 0.55f, 0.75f), "E");
    ui.drop = roundButton(scene, controls, "Drop", {-110, 420}, 110, Color(0.8f, 0.8f, 0.8f, 0.6f), "Q");
    ui.lighter = roundButton(scene, controls, "Lighter", {-420, 250}, 110, Color(1, 0.55f, 0.15f, 0.7f), "Light");
    ui.grenade = roundButton(scene, controls, "Throw", {-420, 400}, 120, Color(0.3f, 0.6f, 0.3f, 0.7f), "Throw");
    ui.taser = roundButton(scene, controls, "Shoot", {-420, 550}, 120, Color(0.9f, 0.8f, 0.2f, 0.7f), "Shoot");
    ui.grap = roundButton(scene, controls, "Grap", {-560, 400}, 110, Color(0.4f, 0.4f, 0.5f, 0.7f), "Grap");

    // The hover label sits under the middle of the view, the message line near the bottom.
    ui.hoverName = line(scene, controls, "UI_Text", {0.5f, 0.5f}, {0, -70}, {700, 40}, 26, Color(1, 1, 1, 0.95f));
    ui.messageLine = line(scene, controls, "UI_NeedText", {0.5f, 0}, {0, 130}, {1100, 50}, 28, Color(1, 0.9f, 0.6f, 1));
    ui.ratLine = line(scene, controls, "UI_RatText", {0.5f, 1}, {0, -120}, {1000, 44}, 26, Color(1, 0.5f, 0.4f, 1));
    ui.remakeLine =
        line(scene, controls, "UI_RemakeVethraText", {0.5f, 1}, {0, -170}, {1000, 44}, 26, Color(1, 0.5f, 0.4f, 1));

    ui.manualPicture = place(scene, controls, "HelicopterManualPic", {0, 1}, {180, -150}, {300, 170});
    ui.manualPicture->AddComponent<Image>()->color = Color(0.12f, 0.2f, 0.45f, 0.8f);
    caption(scene, *ui.manualPicture, "Helicopter: fuel, tape the rotor, start", 18, Color(1, 1, 1, 0.9f));
    ui.manualPicture->SetActive(false);

    // The shell counter: its frame (no shell), then one and two shells.
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the wide frame at x -220; the shells land at -250 + 60 * 0 = -250 and -250 +
        // 60 * 1 = -190, evenly to both sides of it.
        GameObject* s = place(scene, controls, "GunAmmoTex" + std::to_string(i), {1, 1},
                              {i == 0 ? -220.0f : -250.0f + 60.0f * float(i - 1), -50},
                              {i == 0 ? 150.0f : 40.0f, i == 0 ? 60.0f : 40.0f});
        auto* image = s->AddComponent<Image>();
        image->color = i == 0 ? Color(0, 0, 0, 0.4f) : Color(0.75f, 0.1f, 0.08f, 0.9f);
        s->SetActive(false);
        // The frame goes in first, so shells[1] and shells[2] are the first and second shell.
        ui.shells.push_back(s);
    }
    return ui;
}

}  // namespace hh::content
