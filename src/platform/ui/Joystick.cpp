/*
 * Reads a touch or the input axes into one deflection, worked out at most once per frame. Update
 * and the const getters all go through refresh(), so whichever runs first in a frame does the work
 * and the others reuse the mutable axes_ and finger_. Update then moves the handle to match. A
 * second path keeps the position and size overrides in a store shared by all joysticks, which must
 * be set before Awake if the stored values are to be applied there.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace hh {

HH_REFLECT(Joystick) {
    HH_FIELD(joystickName);
    HH_FIELD(handleRange);
    HH_FIELD(deadZone);
    HH_FIELD(readInputAxes);
}

namespace {
// Built on first use, so it is ready whatever the order of static initialisation. It starts with
// both hooks empty, hence the tests before each call.
Joystick::OverrideStore& store() {
    static Joystick::OverrideStore s;
    return s;
}
constexpr float kMinSize = 0.25f, kMaxSize = 4.0f;
}  // namespace

void Joystick::SetOverrideStore(OverrideStore s) { store() = std::move(s); }

void Joystick::Awake() {
    if (Transform* t = transform().Find("Joystick Base")) base_ = &t->gameObject();
    if (Transform* t = transform().Find("Joystick Base/Joystick Handle")) handle_ = &t->gameObject();
    ApplyOverrides();
}

void Joystick::Update() {
    refresh();
    placeHandle();
}

// The knob sits at the deflection, as a fraction of the base, so it needs no canvas scale.
void Joystick::placeHandle() const {
    GameObject* h = handle_.get();
    RectTransform* rt = h ? h->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float range = std::isfinite(handleRange) && handleRange > 0 ? handleRange : 1.0f;
    // Anchors are fractions of the parent's rectangle: at rest the knob is at (0.5, 0.5), and with
    // range 1 a full push right puts it at (1, 0.5).
    const Vector2 at{0.5f + 0.5f * range * axes_.x, 0.5f + 0.5f * range * axes_.y};
    rt->anchorMin = rt->anchorMax = at;
    rt->anchoredPosition = {};
}

void Joystick::OnDisable() { release(); }

// Const because refresh() calls it from the getters. It leaves frame_ alone, so getters later in a
// frame already read keep returning zeros.
void Joystick::release() const {
    finger_ = -1;
    axes_ = {};
}

void Joystick::refresh() const {
    const uint64_t now = Time::frameCount();
    // frame_ starts at the largest uint64_t, so the first frame is not mistaken for one already
    // read.
    if (frame_ == now) return;
    frame_ = now;
    GameObject* b = base_.get();
    if (!isActiveAndEnabled() || (b && !b->activeInHierarchy())) return release();

    const Touch* held = nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == finger_) held = &t;
    // A finger lifted this frame lets go at once, and the search below may already pick up another
    // touch that began in the same frame.
    if (held && (held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled)) held = nullptr;
    if (!held) {
        finger_ = -1;
        const Rect r = ScreenRectOf(gameObject());
        // Only a touch in its Began phase can take the stick, so a finger sliding in from outside
        // does not grab it. The first match in the list wins.
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began && r.Contains(t.position)) {
                held = &t;
                finger_ = t.fingerId;
                break;
            }
    }
    if (!held) {
        axes_ = {};
        if (readInputAxes) {
            axes_ = {std::clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f),
                     std::clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f)};
            if (!std::isfinite(axes_.x) || !std::isfinite(axes_.y)) axes_ = {};
        }
        return;
    }
    const Rect r = ScreenRectOf(gameObject());
    const float range = std::isfinite(handleRange) && handleRange > 0 ? handleRange : 1.0f;
    // A 200 by 100 rectangle with range 1 gives a radius of 50, so a touch 25 pixels right of the
    // centre reads (0.5, 0).
    const float radius = std::min(r.width, r.height) * 0.5f * range;
    // Written as a negation so that NaN is caught too, before the division.
    if (!(radius > 0)) return release();
    Vector2 d = (held->position - r.center()) / radius;
    const float m = d.magnitude();
    // Beyond the radius only the direction counts: (3, 4) becomes (0.6, 0.8). The dead zone does
    // not rescale what passes it; with 0.2, a push of 0.19 reads 0 and one of 0.2 reads 0.2.
    if (m > 1) d = d / m;
    axes_ = m < deadZone ? Vector2{} : d;
}

float Joystick::horizontal() const {
    refresh();
    return axes_.x;
}
float Joystick::vertical() const {
    refresh();
    return axes_.y;
}
Vector2 Joystick::direction() const {
    refresh();
    return axes_;
}
int Joystick::fingerId() const {
    refresh();
    return finger_;
}

Joystick* Joystick::Find(const Scene& scene, const std::string& name) {
    for (Joystick* j : scene.FindObjectsOfType<Joystick>())
        if (j->joystickName == name) return j;
    return nullptr;
}

float Joystick::GetAxis(const std::string& joystickName, const std::string& axis) {
    Scene* s = ActiveScene();
    Joystick* j = s ? Find(*s, joystickName) : nullptr;
    if (!j) return 0;
    if (axis == "Horizontal") return j->horizontal();
    if (axis == "Vertical") return j->vertical();
    return 0;
}

void Joystick::SetPositionOverride(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        Log::Warning("joystick '" + joystickName + "': position override is not a number; kept as it was");
        return;
    }
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition = p;
    if (store().set) {
        store().set(overrideKey("JoystickX"), p.x);
        store().set(overrideKey("JoystickY"), p.y);
    }
}

void Joystick::SetSizeOverride(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning("joystick '" + joystickName + "': size override is not a number; kept as it was");
        return;
    }
    scale = std::clamp(scale, kMinSize, kMaxSize);
    transform().setLocalScale({scale, scale, 1});
    if (store().set) store().set(overrideKey("JoystickSize"), scale);
}

void Joystick::ApplyOverrides() {
    if (!store().get) return;
    float x, y, size;
    auto* rt = GetComponent<RectTransform>();
    // Both coordinates must be stored and finite, so a position is never half applied.
    if (rt && store().get(overrideKey("JoystickX"), x) && store().get(overrideKey("JoystickY"), y) &&
        std::isfinite(x) && std::isfinite(y))
        rt->anchoredPosition = {x, y};
    // Clamped again on reading, since the store may hold any number: 10 is applied as 4.
    if (store().get(overrideKey("JoystickSize"), size) && std::isfinite(size))
        transform().setLocalScale({std::clamp(size, kMinSize, kMaxSize), std::clamp(size, kMinSize, kMaxSize), 1});
}

}  // namespace hh
