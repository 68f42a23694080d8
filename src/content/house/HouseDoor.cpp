/*
 * Hands all the HouseDoor fields to the reflection macros by name; a field added to the class
 * needs a line here.
 */
#include "content/house/HouseDoor.h"

namespace hh::content {

HH_REFLECT(HouseDoor) {
    HH_FIELD(family);
    HH_FIELD(Name);
    HH_FIELD(Anima);
    HH_FIELD(state);
    HH_FIELD(kind);
    HH_FIELD(openAmount);
    HH_FIELD(clipLength);
    HH_FIELD(IsLoda);
    HH_FIELD(IsSecurityDoor);
    HH_FIELD(IsSecurityDoorLock);
    HH_FIELD(IsHideLocker);
    HH_FIELD(CanbeLock);
}

}  // namespace hh::content
