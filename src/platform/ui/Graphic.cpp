/*
 * Registers a graphic's colour and pick flag for reflection, and looks up its screen rectangle and
 * canvas through its game object on each call.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hh {

HH_REFLECT(Graphic) {
    HH_FIELD(color);
    HH_FIELD(raycastTarget);
    HH_OP(SetAlpha);
}

void Graphic::SetAlpha(float a) {
    if (std::isnan(a)) return;
    color.a = Mathf::Clamp01(a);
}

Rect Graphic::screenRect() const { return ScreenRectOf(gameObject()); }

Canvas* Graphic::canvas() const { return CanvasOf(gameObject()); }

}  // namespace hh
