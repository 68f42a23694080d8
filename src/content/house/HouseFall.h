// What the house knows about the landing trigger of something that falls
// and clatters: whether the thing stands back where it was after a while,
// and whether, fallen, it stops blocking the player. The builder puts one on
// every node that says "fall"; the hiding and traversal wiring reads it.
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

class HouseFall : public Component {
    HH_COMPONENT(HouseFall)
public:
    bool respawn = false;
    bool notCollider = false;
};

}  // namespace hh::content
