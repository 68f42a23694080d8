// The key of an on-screen button, shown on the button ("E", "F") while the
// player uses the keyboard and the mouse, and hidden once they touch the
// screen or pick up a controller. The key is the binding of `Action` in the
// scene's key controller (which the key-binding file may have changed), or
// `DefaultKey` for an action the key controller has no binding for.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh {
class Text;
}

namespace hh::game {

class KeyControll;

class KeyHint : public Component {
    HH_COMPONENT(KeyHint)
public:
    /// The binding's name in the key controller ("Interaction", "DropItem", ...).
    std::string Action;
    /// The key code used when the key controller has no binding of that name. [the key table's codes]
    int DefaultKey = 0;
    Ref<hh::game::KeyControll> KeyControll;
    /// The label showing the key; its object is shown and hidden.
    Ref<hh::Text> Label;

    void LateUpdate() override;
    /// The key code the button answers to now.
    int Code() const;
};

}  // namespace hh::game
