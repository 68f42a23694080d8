/*
 * Turns touches and the mouse position into calls on the controls and hover handlers under them.
 * Update handles touches first, then hover, and both find their target through RaycastAll, which
 * lists hits topmost first. Between frames, presses_ keeps the control each finger went down on,
 * focused_ the input field being edited, and hoverChain_ the object under the mouse followed by
 * its ancestors. Enabled systems sit in one list shared by all scenes, from which Current and
 * Ensure pick by scene.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectFrame.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace hh {

HH_REFLECT(EventSystem) {}

namespace {
// Enabled event systems of every scene; each leaves the list when disabled or destroyed.
std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::Current() {
    Scene* s = ActiveScene();
    if (!s) return nullptr;
    for (EventSystem* e : enabledSystems())
        if (&e->scene() == s) return e;
    return nullptr;
}

// Each canvas calls this when enabled, so a system the scene already has is looked for before one
// is created; canvases of one scene then share it.
EventSystem& EventSystem::Ensure(Scene& scene) {
    for (EventSystem* e : enabledSystems())
        if (&e->scene() == &scene) return *e;
    if (auto* e = scene.FindObjectOfType<EventSystem>(true)) return *e;
    return *scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    auto& list = enabledSystems();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

EventSystem::~EventSystem() { std::erase(enabledSystems(), this); }

namespace {

// Pre-order walk: a parent draws before its children, earlier siblings before later ones.
// Each level's rectangle is laid out once, from the one above it.
void collect(const GameObject& o, const RectFrame& frame, Vector2 p, std::vector<GameObject*>& hits) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled()) {
            if (frame.screen().Contains(p)) hits.push_back(const_cast<GameObject*>(&o));
            // One raycast target settles the object, hit or miss, so it enters the list at most
            // once however many graphics it carries.
            break;
        }
    }
    // Children are tested even when the parent was missed, since a child's rectangle may reach
    // outside its parent's.
    for (const GameObject* c : o.children()) collect(*c, ChildFrame(frame, *c), p, hits);
}

template <class H>
std::vector<H*> handlersOn(const GameObject& o) {
    std::vector<H*> out;
    for (auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(const Scene& scene, Vector2 point) {
    std::vector<GameObject*> hits;
    for (Canvas* c : Canvas::RootCanvases(scene)) collect(c->gameObject(), CanvasFrame(*c), point, hits);
    // Hits were gathered in drawing order, so reversing puts the topmost first: panel, its button,
    // then a label on a higher canvas become label, button, panel.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) const { return RaycastAll(scene(), point); }

GameObject* EventSystem::FirstUnder(Vector2 point) const {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

InputField* EventSystem::focusedField() const {
    InputField* f = focused_.get();
    return f && f->isFocused() ? f : nullptr;
}

// Only the topmost hit counts. Climbing its parents lets a label inside a button resolve to the
// button, while a graphic with no control above it blocks whatever lies beneath. A control that is
// enabled but not interactable is still returned, so it blocks too.
Selectable* EventSystem::controlAt(Vector2 p) const {
    GameObject* top = FirstUnder(p);
    for (GameObject* o = top; o; o = o->parent())
        for (auto* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Must run after the control's click handler: only a field that already reports itself focused is
// remembered. Null just drops the current focus.
void EventSystem::focus(Selectable* s) {
    InputField* now = focused_.get();
    if (now && now != s) now->OnDeselect();
    auto* field = dynamic_cast<InputField*>(s);
    focused_ = field && field->isFocused() ? field : nullptr;
}

void EventSystem::beginTouch(int finger, Vector2 p) {
    Selectable* s = controlAt(p);
    if (focused_ && focused_.get() != s) focus(nullptr);
    // Stored even when no control was hit, so the finger counts as known and sliding onto a
    // control later does not press it.
    presses_[finger] = Press{s};
    if (s && s->IsInteractable()) s->OnPointerDown(p);
}

void EventSystem::endTouch(int finger, Vector2 p, bool canceled) {
    auto it = presses_.find(finger);
    if (it == presses_.end()) return;
    Selectable* pressed = it->second.control.get();
    // Removed before any handler runs, because a handler that disables this system clears presses_
    // and would invalidate the iterator.
    presses_.erase(it);
    if (!pressed) return;
    pressed->OnPointerUp(p);
    // Checked after OnPointerUp, which may itself have changed the interface. A finger that slid
    // off to another control ends here without a click.
    if (canceled || !pressed->IsInteractable() || controlAt(p) != pressed) return;
    pressed->OnPointerClick(p);
    focus(pressed);
}

void EventSystem::dispatchTouches() {
    const std::vector<Touch> touches = Input::touches();  // listeners may change the input state
    for (const Touch& t : touches) {
        const bool known = presses_.count(t.fingerId) > 0;
        switch (t.phase) {
            case TouchPhase::Began:
                beginTouch(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!known) {
                    beginTouch(t.fingerId, t.position);  // a touch we missed the start of
                } else if (Selectable* s = presses_[t.fingerId].control.get(); s && s->IsInteractable()) {
                    s->OnDrag(t.position);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Began and ended within one frame: the touch only ever shows as ended.
                if (!known) beginTouch(t.fingerId, t.position);
                endTouch(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // Touches that vanished without ending (input reset) let go of their controls.
    for (auto it = presses_.begin(); it != presses_.end();) {
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == it->first; });
        // Erasing returns the next entry, so the loop goes on without touching the removed one.
        it = present ? std::next(it) : presses_.erase(it);
    }
}

// Compares the new chain with the last one and notifies only the differences. Moving from button A
// to button B in the same panel sends an exit to A and an enter to B, and nothing to the panel.
// While the pointer steers the view the chain stays empty, so everything hovered gets its exit.
void EventSystem::dispatchHover() {
    std::vector<GameObject*> chain;
    const Vector2 p = Input::mousePosition();
    if (!Input::pointerSteersView())
        for (GameObject* o = FirstUnder(p); o; o = o->parent()) chain.push_back(o);
    const PointerEventData e{p, -1};
    auto contains = [](const auto& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& x) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(x)>>) return x == o;
            else return x.get() == o;
        });
    };
    const auto previous = hoverChain_;
    // Updated before the handlers run, so hovered() called from one of them already gives the new
    // object.
    hoverChain_.assign(chain.begin(), chain.end());
    for (const auto& r : previous)
        if (GameObject* o = r.get(); o && !contains(chain, o))
            for (auto* h : handlersOn<PointerExitHandler>(*o)) h->OnPointerExit(e);
    // Walked backwards so that parents are entered before their children; exits above run from the
    // innermost outwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!contains(previous, *it))
            for (auto* h : handlersOn<PointerEnterHandler>(**it)) h->OnPointerEnter(e);
}

void EventSystem::Update() {
    dispatchTouches();
    dispatchHover();
}

// Drops all pointer state without calling any control. A finger still down when the system is
// enabled again is treated as a new touch.
void EventSystem::OnDisable() {
    std::erase(enabledSystems(), this);
    presses_.clear();
    hoverChain_.clear();
    focused_ = nullptr;
}

}  // namespace hh
