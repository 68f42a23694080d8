// Marks an item object with its ItemsID (or -8 the grappling gun, -9 the
// lighter, -10 the helicopter manual). When the item starts it takes its
// display name in the chosen language as its object name: the hover label
// and the messages show that name.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh::game {

class ItemNum : public Component {
    HH_COMPONENT(ItemNum)
public:
    int ItemID = 0;

    void Start() override;

    /// The names of the three items outside the hand slots in language `lan`; "" for other ids or languages.
    static std::string OutsideSlotName(int id, int lan);
};

}  // namespace hh::game
