// Pointer events for any component: implement one of these next to
// hh::Component and the event system calls it when the mouse pointer comes
// onto or leaves the object (the topmost element under the pointer and each
// of its parents count as "under" it).
//
//   class FeatureUI : public Component, public PointerEnterHandler, public PointerExitHandler { ... };
//
// EventTrigger offers the same as listener lists, for code that wires
// another object's hover from outside.
#pragma once

#include "platform/core/Math.h"

namespace hh {

struct PointerEventData {
    /// Where the pointer is. [Units: pixels from the bottom-left]
    Vector2 position;
    /// The touch's finger id, or -1 for the mouse.
    int pointerId = -1;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

}  // namespace hh
