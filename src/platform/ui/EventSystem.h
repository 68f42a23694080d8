// The interface's event system: the pick of the elements under a screen
// point, and each frame's dispatch of touches and of the mouse pointer.
//
// Pick: every Graphic that is enabled, on an active object under an enabled
// root canvas, with raycastTarget set and its rectangle around the point.
// Topmost first: a higher canvas sortOrder before a lower one, and within a
// canvas what draws later (a later sibling, a child over its parent) first.
// Opacity plays no part: a fully transparent image is a hit area (a stick's
// touch zone), so a fade or a flash laid over the controls clears its
// raycastTarget, or it swallows every touch once faded out.
//
// Dispatch (in the event system's Update, once per frame):
//  - a touch that begins on a control presses it (the control is found by
//    walking up from the topmost element under the touch); while it lasts it
//    drags the control (a slider follows it); when it ends on the same
//    control, the control is clicked (a button's onClick, a toggle flips, an
//    input field takes the focus). A touch that begins and ends within one
//    frame is a tap too. A touch that begins elsewhere ends an input field's edit;
//  - the mouse pointer (while the cursor is not locked) sends pointer enter
//    and exit to PointerEnterHandler / PointerExitHandler components on the
//    topmost element under it and its parents.
//
// One event system per scene, on an object named "EventSystem"; a canvas
// creates it when the scene has none.
#pragma once

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

class GameObject;
class Scene;
class Selectable;
class InputField;

class EventSystem : public Component {
    HH_COMPONENT(EventSystem)
public:
    /// The event system of the active scene, or null.
    static EventSystem* Current();
    /// The scene's event system, made (on a new object "EventSystem") when it has none.
    static EventSystem& Ensure(Scene& scene);

    /// All interface elements under a screen point, topmost first. [Units: pixels, origin bottom-left]
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    /// The same for any scene, with or without an event system in it.
    static std::vector<GameObject*> RaycastAll(const Scene& scene, Vector2 screenPoint);
    /// The topmost element under the point, or null.
    GameObject* FirstUnder(Vector2 screenPoint) const;

    /// The topmost element under the mouse pointer, as of this frame's dispatch.
    GameObject* hovered() const;
    /// The input field being edited, or null.
    InputField* focusedField() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    ~EventSystem() override;

private:
    struct Press {
        Ref<Selectable> control;
    };
    void dispatchTouches();
    void dispatchHover();
    void beginTouch(int finger, Vector2 p);
    void endTouch(int finger, Vector2 p, bool canceled);
    Selectable* controlAt(Vector2 p) const;
    void focus(Selectable* s);

    std::map<int, Press> presses_;
    std::vector<Ref<GameObject>> hoverChain_;  // topmost element first, then its parents
    Ref<InputField> focused_;
};

}  // namespace hh
