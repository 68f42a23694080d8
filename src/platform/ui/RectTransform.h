// The rectangle of an interface element, laid out inside its parent's.
//
// anchorMin/anchorMax (0 to 1 of the parent's rectangle) give the anchor
// box; `sizeDelta` is how much bigger than the anchor box the element is, and
// `anchoredPosition` moves its pivot away from the pivot's place in the anchor
// box. All in canvas units. The object's local scale (x, y) scales the
// element and its children about its pivot; rotation is not used.
//
// An object under a canvas without a RectTransform takes its parent's
// rectangle. Screen rectangles are in pixels, origin bottom-left.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace hh {

class Canvas;
class GameObject;

class RectTransform : public Component {
    HH_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// 0 to 1 of the element's own size; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    /// Fills the parent: anchors at the corners, no offset.
    void Stretch();
    /// A fixed-size element whose pivot sits `position` from the anchor point `anchor`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    /// Where the element is on the screen now. [Units: pixels]
    Rect screenRect() const;
};

/// The screen rectangle of any object under a canvas (through its parents' rectangles); the
/// whole screen for a canvas, and the whole screen for an object under no canvas. [Units: pixels]
Rect ScreenRectOf(const GameObject& object);
/// The nearest canvas at or above the object, or null.
Canvas* CanvasOf(const GameObject& object);

}  // namespace hh
