// The Ossyne's gaze: while its flag `SeePlayer` is set (a value of the
// scene; nothing in the game changes it) the player cannot walk forward or
// back, only sideways.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class AI_Ossyne : public Component {
    HH_COMPONENT(AI_Ossyne)
public:
    bool SeePlayer = false;
};

}  // namespace hh::game
