/*
 * Hands the two flags of HouseFall to the reflection macros by name.
 */
#include "content/house/HouseFall.h"

namespace hh::content {

HH_REFLECT(HouseFall) {
    HH_FIELD(respawn);
    HH_FIELD(notCollider);
}

}  // namespace hh::content
