#include "menu/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "menu/ControlLook.h"
#include "menu/KeyBindingPage.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hh::game {

HH_REFLECT(MenuFocus) {
    HH_FIELD(RepeatDelay);
    HH_FIELD(RepeatRate);
    HH_FIELD(FloatStep);
    HH_FIELD(Focused);
    HH_FIELD(Showing);
    HH_OP(Move);
    HH_OP(Activate);
    HH_OP(GoBack);
}

namespace {

enum Dir { None = 0, Up, Down, Left, Right };

constexpr int kPadA = KeyCodes::JoystickButton0 + 0, kPadB = KeyCodes::JoystickButton0 + 1;
constexpr int kPadUp = KeyCodes::JoystickButton0 + 11, kPadDown = KeyCodes::JoystickButton0 + 12;
constexpr int kPadLeft = KeyCodes::JoystickButton0 + 13, kPadRight = KeyCodes::JoystickButton0 + 14;

/// The rectangle that stands for a control when moving between controls: its row when it sits in
/// one (a labelled parent), so toggles and sliders of one column line up.
Rect areaOf(const Selectable& s) {
    if (Transform* p = s.transform().parent())
        if (p->gameObject().GetComponent<Text>() && p->gameObject().GetComponent<RectTransform>())
            return ScreenRectOf(p->gameObject());
    return ScreenRectOf(s.gameObject());
}

/// Whether the control is what a touch at its centre would reach.
bool reachable(const Selectable& s);

/// Whether the control is what a touch at its centre would reach.
bool reachable(const Selectable& s) {
    const Rect r = ScreenRectOf(s.gameObject());
    if (r.width <= 0 || r.height <= 0) return false;
    const std::vector<GameObject*> under = EventSystem::RaycastAll(s.scene(), r.center());
    for (GameObject* o = under.empty() ? nullptr : under.front(); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == &s.gameObject()) return true;
    return false;
}

bool anyKeyDown(std::initializer_list<int> codes) {
    for (int c : codes)
        if (Input::GetKeyDown(c)) return true;
    return false;
}

bool touchBegan() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

}  // namespace

std::vector<Selectable*> MenuFocus::Candidates() const {
    std::vector<Selectable*> all;
    gameObject().GetComponentsInChildren<Selectable>(all, false);
    std::vector<Selectable*> out;
    for (Selectable* s : all)
        if (s->isActiveAndEnabled() && reachable(*s)) out.push_back(s);
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Rect ra = areaOf(*a), rb = areaOf(*b);
        // Rows whose centres are within a few pixels count as one line, read left to right.
        if (std::fabs(ra.center().y - rb.center().y) > 4) return ra.center().y > rb.center().y;
        return ra.center().x < rb.center().x;
    });
    return out;
}

void MenuFocus::Focus(Selectable* s) {
    Selectable* old = Focused.get();
    if (old == s) return;
    if (old) {
        if (auto* look = old->gameObject().GetComponent<ControlLook>()) look->Focused = false;
        if (Showing) tellHover(old, false);
    }
    Focused = s;
    if (s) {
        if (auto* look = s->gameObject().GetComponent<ControlLook>()) look->Focused = Showing;
        if (Showing) tellHover(s, true);
    }
}

void MenuFocus::show(bool on) {
    if (Showing == on) return;
    Showing = on;
    if (Selectable* s = Focused.get()) {
        if (auto* look = s->gameObject().GetComponent<ControlLook>()) look->Focused = on;
        tellHover(s, on);
    }
}

void MenuFocus::tellHover(Selectable* s, bool enter) {
    PointerEventData e{areaOf(*s).center(), -1};
    for (Transform* t = &s->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            if (enter) {
                if (auto* h = dynamic_cast<PointerEnterHandler*>(c.get())) h->OnPointerEnter(e);
            } else if (auto* h = dynamic_cast<PointerExitHandler*>(c.get())) {
                h->OnPointerExit(e);
            }
        }
}

void MenuFocus::Move(Vector2 direction) {
    std::vector<Selectable*> all = Candidates();
    if (all.empty()) return Focus(nullptr);
    Selectable* from = Focused.get();
    if (!from || std::find(all.begin(), all.end(), from) == all.end()) return Focus(all.front());
    const Rect here = areaOf(*from);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    for (Selectable* s : all) {
        if (s == from) continue;
        const Vector2 d = areaOf(*s).center() - here.center();
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;  // not that way
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + across * 3;  // stay in the column or the line
        if (score < bestScore) bestScore = score, best = s;
    }
    if (best) Focus(best);
}

void MenuFocus::Activate() {
    Selectable* s = Focused.get();
    if (!s || !s->IsInteractable()) return;
    if (auto* b = dynamic_cast<Button*>(s)) {
        b->Press();
    } else if (auto* t = dynamic_cast<Toggle*>(s)) {
        t->SetIsOn(!t->isOn());
    } else if (auto* f = dynamic_cast<InputField*>(s)) {
        // After this frame's updates, or the field would read the Return that chose it as its end.
        pendingField_ = f;
    }
}

void MenuFocus::LateUpdate() {
    if (InputField* f = pendingField_.get()) f->ActivateInputField();
    pendingField_ = nullptr;
}

bool MenuFocus::GoBack() {
    for (const char* name : {"Continue", "Back2", "Back", "More"}) {
        for (Selectable* s : Candidates())
            if (s->gameObject().name() == name && s->IsInteractable())
                if (auto* b = dynamic_cast<Button*>(s)) {
                    b->Press();
                    return true;
                }
    }
    return false;
}

int MenuFocus::heldDirection() {
    // The desktop mapping turns the arrows and WASD into the axes; the keys are read as well, for
    // whatever sets keys without the mapping (scripts). One direction a frame, so both count once.
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    auto key = [](int a, int b, int pad) { return Input::GetKey(a) || Input::GetKey(b) || Input::GetKey(pad); };
    if (v > 0.5f || key(KeyCodes::UpArrow, 'w', kPadUp)) return Up;
    if (v < -0.5f || key(KeyCodes::DownArrow, 's', kPadDown)) return Down;
    if (h < -0.5f || key(KeyCodes::LeftArrow, 'a', kPadLeft)) return Left;
    if (h > 0.5f || key(KeyCodes::RightArrow, 'd', kPadRight)) return Right;
    return None;
}

void MenuFocus::OnEnable() { shownFrame_ = Time::frameCount(); }

void MenuFocus::Update() {
    if (touchBegan()) show(false);
    // The key that brought the screen up (Esc pauses the game) is not one of its own.
    if (Time::frameCount() == shownFrame_) return;
    // A field being typed in reads the keys itself, and the Return that ends the typing must
    // not start it again.
    std::vector<InputField*> fields;
    gameObject().GetComponentsInChildren<InputField>(fields, false);
    const bool typing = std::any_of(fields.begin(), fields.end(), [](InputField* f) { return f->isFocused(); });
    if (typing || typing_) {
        typing_ = typing;
        lastDir_ = None;
        return;
    }
    for (KeyBindingPage* page : scene().FindObjectsOfType<KeyBindingPage>())
        if (page->Listening >= 0) return;

    const int dir = heldDirection();
    bool step = false;
    if (dir != lastDir_) {
        step = dir != None;
        heldFor_ = 0;
        nextRepeat_ = RepeatDelay;
    } else if (dir != None) {
        heldFor_ += Time::unscaledDeltaTime();
        if (heldFor_ >= nextRepeat_) {
            step = true;
            nextRepeat_ += RepeatRate;
        }
    }
    lastDir_ = dir;

    const bool tab = Input::GetKeyDown(KeyCodes::Tab);
    const bool activate = anyKeyDown({KeyCodes::Return, 271, KeyCodes::Space, kPadA});
    const bool back = anyKeyDown({KeyCodes::Escape, kPadB});
    if (!step && !tab && !activate && !back) return;

    // The first key, and the first on a new page, only shows where the focus is.
    const bool wasShowing = Showing;
    show(true);
    if (!Focused || !Focused->isActiveAndEnabled() || !reachable(*Focused)) {
        std::vector<Selectable*> all = Candidates();
        Focus(all.empty() ? nullptr : all.front());
        if (!back) return;
    }
    if (!wasShowing && !back) return;
    if (back) {
        GoBack();
        return;
    }
    if (tab) {
        std::vector<Selectable*> all = Candidates();
        auto it = std::find(all.begin(), all.end(), Focused.get());
        Focus(all.empty() ? nullptr : (it == all.end() || it + 1 == all.end()) ? all.front() : *(it + 1));
        return;
    }
    if (activate) return Activate();
    if (auto* slider = dynamic_cast<Slider*>(Focused.get()); slider && (dir == Left || dir == Right)) {
        if (!slider->IsInteractable()) return;
        const float stepSize =
            slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) * FloatStep;
        slider->SetValue(slider->value() + (dir == Right ? stepSize : -stepSize));
        return;
    }
    static const Vector2 kDirs[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    Move(kDirs[dir]);
}

void MenuFocus::OnDisable() {
    show(false);
    lastDir_ = None;
}

}  // namespace hh::game
