// A hover text for an element of the menu: while the mouse pointer is over
// the element, `Text` shows the element's description in the current language
// and in that language's font; when the pointer leaves, the text empties.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class EventTrigger;
class Text;
}  // namespace hh

namespace hh::game {

class MenuControll;

class FeatureUI : public Component {
    HH_COMPONENT(FeatureUI)
public:
    /// The menu controller, for its fonts (found on "GameControll" when not set).
    Ref<hh::game::MenuControll> MenuControll;
    /// The pointer-event trigger of this object (added when there is none).
    Ref<hh::EventTrigger> trigger;
    /// The label to write.
    Ref<hh::Text> Text;
    std::string ShowText, ShowText_CH, ShowText_JP;
    Color TextColor = Color::white();

    void Start() override;
    void Enter();
    void Exit();
};

}  // namespace hh::game
