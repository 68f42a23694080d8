// The base of everything an interface draws (Image, RawImage, Text): a colour,
// and whether the element takes pointer events (`raycastTarget`).
//
// Animation reaches a graphic's colour through the reflected field "color"
// (a Color, channels 0 to 1); `alpha` is its `a` channel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace hh {

class Canvas;

class Graphic : public Component {
    HH_COMPONENT(Graphic)
public:
    /// Tint and opacity, channels 0 to 1.
    Color color = Color::white();
    /// False: the pick looks through this element.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    /// 0 to 1; out-of-range values are clamped, NaN is ignored.
    void SetAlpha(float a);

    /// [Units: pixels]
    Rect screenRect() const;
    Canvas* canvas() const;
};

}  // namespace hh
