#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace hh {

HH_REFLECT(RectTransform) {
    HH_FIELD(anchorMin);
    HH_FIELD(anchorMax);
    HH_FIELD(pivot);
    HH_FIELD(anchoredPosition);
    HH_FIELD(sizeDelta);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot_) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivot_;
}

namespace {

// An element's own rectangle (`local`, pivot at 0) and how its points reach the
// screen: screen = origin + local point * scale.
struct Frame {
    Rect local;
    Vector2 origin;
    Vector2 scale{1, 1};
};

Frame screenFrame() {
    const Vector2 s = Input::screenSize();
    return {Rect(0, 0, s.x, s.y), {0, 0}, {1, 1}};
}

Frame frameOf(const GameObject& o) {
    const GameObject* parent = o.parent();
    if (auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        const float k = c->scaleFactor();
        const Vector2 s = Input::screenSize();
        return {Rect(0, 0, s.x / k, s.y / k), {0, 0}, {k, k}};
    }
    if (!parent) return screenFrame();
    const Frame pf = frameOf(*parent);
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return pf;
    const Rect& p = pf.local;
    const Vector2 aMin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
    const Vector2 aMax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
    const Vector2 span = aMax - aMin;
    const Vector2 size = span + rt->sizeDelta;
    const Vector2 pivotAt{aMin.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                          aMin.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
    const Vector3 ls = o.transform().localScale();
    Frame f;
    f.local = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
    f.origin = {pf.origin.x + pivotAt.x * pf.scale.x, pf.origin.y + pivotAt.y * pf.scale.y};
    f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    return f;
}

}  // namespace

Rect ScreenRectOf(const GameObject& object) {
    const Frame f = frameOf(object);
    const Vector2 a{f.origin.x + f.local.x * f.scale.x, f.origin.y + f.local.y * f.scale.y};
    const Vector2 b{f.origin.x + f.local.xMax() * f.scale.x, f.origin.y + f.local.yMax() * f.scale.y};
    return Rect::MinMax(a, b);
}

Canvas* CanvasOf(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

Rect RectTransform::screenRect() const { return ScreenRectOf(gameObject()); }

}  // namespace hh
