/*
 * Works out a canvas's pixels-per-unit scale and which canvases a scene draws, in what order.
 * Enabled canvases register themselves in one list shared by every scene; RootCanvases filters
 * that list by scene and sorts it. The scale is computed afresh on each call, with nothing cached.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiProbes.h"

namespace hh {

HH_REFLECT(Canvas) {
    HH_FIELD(sortOrder);
    HH_FIELD(scaleMode);
    HH_FIELD(referenceResolution);
    HH_FIELD(matchWidthOrHeight);
    HH_FIELD(constantScaleFactor);
}

namespace {
// Enabled canvases of every scene; a canvas leaves the list when disabled or destroyed,
// so pointers here never outlive their component.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_enableCounter = 0;
}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(constantScaleFactor) && constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    const Vector2 screen = Input::screenSize();
    // Written as a negated test so that NaN is rejected along with zero and negatives.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.0f;
    const float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    // Blending logarithms lets opposite ratios cancel: a 2560x360 screen against 1280x720 gives
    // logs 1 and -1, so a match of 0.5 yields 1, where averaging the ratios 2 and 0.5 would give
    // 1.25.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::pixelRect() const {
    const Vector2 s = Input::screenSize();
    return {0, 0, s.x, s.y};
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs past the first canvas found, so the last one assigned is the outermost.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : enabledCanvases())
        if (&c->scene() == &scene && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enabledOrder_ < b->enabledOrder_;
    });
    return out;
}

void Canvas::OnEnable() {
    RegisterUiProbes();
    // A new number on each enabling puts a re-enabled canvas above others of equal sortOrder.
    enabledOrder_ = ++g_enableCounter;
    auto& list = enabledCanvases();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    EventSystem::Ensure(scene());
}

void Canvas::OnDisable() { std::erase(enabledCanvases(), this); }

Canvas::~Canvas() { std::erase(enabledCanvases(), this); }

}  // namespace hh
