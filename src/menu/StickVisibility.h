// The on-screen joystick's rings show only once the player has touched the
// screen: on a desktop the keys move the player, and the rings would only be
// in the way. The stick keeps working either way (its touch area stays).
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class StickVisibility : public Component {
    HH_COMPONENT(StickVisibility)
public:
    void LateUpdate() override;

private:
    int shown_ = -1;  // what the rings last showed: -1 not yet set
};

}  // namespace hh::game
