/*
 * Looks for an enabled mark on the object itself first, then on each parent up to the root.
 */
#include "platform/nav/NavMeshNotWalkable.h"

#include "platform/core/GameObject.h"

namespace hh {

HH_REFLECT(NavMeshNotWalkable) {}

bool NavMeshNotWalkable::Covers(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (const auto* mark = a->GetComponent<NavMeshNotWalkable>(); mark && mark->enabled()) return true;
    return false;
}

}  // namespace hh
