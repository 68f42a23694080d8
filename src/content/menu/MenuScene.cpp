#include "content/menu/MenuScene.h"

#include "menu/MenuControll.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content {

namespace {

GameObject* uiObject(Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

Text* label(Scene& s, const std::string& name, GameObject* parent, const std::string& text, int size,
            Vector2 anchor, Vector2 pos, Vector2 box) {
    auto* t = uiObject(s, name, parent, anchor, pos, box)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

GameObject* canvas(Scene& s) {
    GameObject* c = s.CreateObject("Canvas");
    c->AddComponent<RectTransform>()->Stretch();
    c->AddComponent<Canvas>();
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    return c;
}

/// A plain camera, unless the scene's set already brought one.
void camera(Scene& s, Color background) {
    if (GameObject* existing = s.FindWithTag("MainCamera")) {
        if (!existing->GetComponent<AudioListener>()) existing->AddComponent<AudioListener>();
        return;
    }
    GameObject* cam = s.CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1.6f, -6});
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    cam->AddComponent<AudioListener>();
}

}  // namespace

void BuildMenuScene(Scene& s) {
    camera(s, Color(0.04f, 0.04f, 0.06f));
    GameObject* ui = canvas(s);
    label(s, "Title", ui, "HUSHHOUSE", 72, {0.5f, 0.75f}, {0, 0}, {900, 120})->color = Color(0.75f, 0.1f, 0.1f);

    GameObject* load = uiObject(s, "Load", ui, {0.5f, 0.35f}, {0, 0}, {320, 90});
    load->AddComponent<Image>()->color = Color(0.18f, 0.05f, 0.05f, 0.9f);
    label(s, "LoadLabel", load, "Load", 40, {0.5f, 0.5f}, {0, 0}, {320, 90});

    GameObject* screen = uiObject(s, "LoadScreen", ui, {0.5f, 0.5f}, {0, 0}, {0, 0});
    screen->GetComponent<RectTransform>()->Stretch();
    screen->AddComponent<Image>()->color = Color(0, 0, 0, 1);
    label(s, "LoadingText", screen, "Loading...", 36, {0.5f, 0.5f}, {0, 0}, {600, 80});
    screen->SetActive(false);

    GameObject* controller = s.CreateObject("GameControll");
    auto* menu = controller->AddComponent<game::MenuControll>();
    menu->LoadScreen = screen;
    Ref<game::MenuControll> m(menu);
    load->AddComponent<Button>()->onClick.AddListener([m] {
        if (m) m->StartCoroutine(m->LoadGame());
    });
}

void BuildEndScene(Scene& s) {
    camera(s, Color(0.02f, 0.02f, 0.03f));
    GameObject* ui = canvas(s);
    label(s, "EndText", ui, "You got out.", 56, {0.5f, 0.5f}, {0, 0}, {900, 120});
}

}  // namespace hh::content
