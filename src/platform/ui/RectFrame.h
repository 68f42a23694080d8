// Inside the interface module: an element's own rectangle and how its points
// reach the screen, so a walk down a canvas can lay out each level once.
#pragma once

#include "platform/ui/Rect.h"

namespace hh {

class Canvas;
class GameObject;

struct RectFrame {
    Rect local;  // the element's rectangle with its pivot at 0 [Units: canvas units]
    Vector2 origin;
    Vector2 scale{1, 1};  // screen = origin + local point * scale
    Rect screen() const {
        return Rect::MinMax({origin.x + local.x * scale.x, origin.y + local.y * scale.y},
                            {origin.x + local.xMax() * scale.x, origin.y + local.yMax() * scale.y});
    }
};

/// The frame of a root canvas: the whole screen at the canvas's scale.
RectFrame CanvasFrame(const Canvas& canvas);
/// The frame of `child` inside its parent's frame (the parent's own when it has no RectTransform).
RectFrame ChildFrame(const RectFrame& parent, const GameObject& child);

}  // namespace hh
