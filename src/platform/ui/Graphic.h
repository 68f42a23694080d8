// The base of everything an interface draws (Image, RawImage, Text): a colour,
// and whether the element takes pointer events (`raycastTarget`).
//
// Clips fade a graphic through the animation targets (alpha and colour);
// scripts reach the colour through the reflected field "color".
#pragma once

#include "platform/anim/AnimTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace hh {

class Canvas;

class Graphic : public Component, public AlphaTarget, public ColorTarget {
    HH_COMPONENT(Graphic)
public:
    /// Tint and opacity, channels 0 to 1.
    Color color = Color::white();
    /// False: the pick looks through this element.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    /// 0 to 1; out-of-range values are clamped, NaN is ignored.
    void SetAlpha(float a);

    void setAnimatedAlpha(float a) override { SetAlpha(a); }
    float animatedAlpha() const override { return color.a; }
    void setAnimatedColor(const Color& c) override { color = c; }
    Color animatedColor() const override { return color; }

    /// [Units: pixels]
    Rect screenRect() const;
    Canvas* canvas() const;
};

}  // namespace hh
