// Marks the colliders of its object, and of every object below it, as ground
// that walkers never stand on: the navigation mesh still keeps clear of them
// (they block head room and paths), but their tops are not walkable. For
// ceilings and roofs, whose tops no walker can reach.
#pragma once

#include "platform/core/Component.h"

namespace hh {

class NavMeshNotWalkable : public Component {
    HH_COMPONENT(NavMeshNotWalkable)
public:
    /// True when `o` or an object above it carries an enabled NavMeshNotWalkable.
    static bool Covers(const GameObject& o);
};

}  // namespace hh
