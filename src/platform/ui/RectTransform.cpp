/*
 * Finds where an interface element lies on the screen by composing frames from the root down.
 * frameOf() climbs to a root canvas or a parentless object, and on the way back ChildFrame()
 * places one level inside the frame above it. These functions keep no results, so each
 * ScreenRectOf() call walks the parent chain again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectFrame.h"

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

RectFrame CanvasFrame(const Canvas& c) {
    const float k = c.scaleFactor();
    const Vector2 s = Input::screenSize();
    // The size is divided by the scale to get canvas units: 1920 pixels at scale 2 are 960 units.
    return {Rect(0, 0, s.x / k, s.y / k), {0, 0}, {k, k}};
}

namespace {
// The pick lays out every element under a finger; a type compare is much cheaper than
// the failed dynamic_casts of GetComponent over the object's other components.
const RectTransform* rectOf(const GameObject& o) {
    const TypeInfo& want = RectTransform::StaticType();
    for (const auto& c : o.components())
        if (&c->type() == &want) return static_cast<const RectTransform*>(c.get());
    return o.GetComponent<RectTransform>();  // a type derived from it
}
}  // namespace

RectFrame ChildFrame(const RectFrame& pf, const GameObject& o) {
    const auto* rt = rectOf(o);
    if (!rt) return pf;
    const Rect& p = pf.local;
    const Vector2 aMin{p.x + p.width * rt->anchorMin.x, p.y + p.height * rt->anchorMin.y};
    const Vector2 aMax{p.x + p.width * rt->anchorMax.x, p.y + p.height * rt->anchorMax.y};
    const Vector2 span = aMax - aMin;
    // With both anchors at one point the span is 0 and sizeDelta is the size itself. Stretched
    // across a parent 400 wide, a sizeDelta of -20 gives 380.
    const Vector2 size = span + rt->sizeDelta;
    const Vector2 pivotAt{aMin.x + span.x * rt->pivot.x + rt->anchoredPosition.x,
                          aMin.y + span.y * rt->pivot.y + rt->anchoredPosition.y};
    const Vector3 ls = o.transform().localScale();
    RectFrame f;
    // Putting the pivot at 0 makes the scale act about it: width 100 with pivot 0.5 runs from -50
    // to 50.
    f.local = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
    // The pivot is placed with the parent's scale; the object's own scale affects only its
    // rectangle and its children.
    f.origin = {pf.origin.x + pivotAt.x * pf.scale.x, pf.origin.y + pivotAt.y * pf.scale.y};
    f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    return f;
}

namespace {

RectFrame frameOf(const GameObject& o) {
    // A nested canvas is not a root, so it is laid out like any other child.
    if (auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return CanvasFrame(*c);
    if (!o.parent()) {
        const Vector2 s = Input::screenSize();
        return {Rect(0, 0, s.x, s.y), {0, 0}, {1, 1}};
    }
    return ChildFrame(frameOf(*o.parent()), o);
}

}  // namespace

Rect ScreenRectOf(const GameObject& object) { return frameOf(object).screen(); }

Canvas* CanvasOf(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

Rect RectTransform::screenRect() const { return ScreenRectOf(gameObject()); }

}  // namespace hh
