// What the house knows about one of its doors, drawers, lockers and lids:
// its family, the three names it goes by (open, closed, locked), its three
// clips (open, close, rattle) and the flags the door controller reads. The
// builder puts one on every door object; the door controller takes its
// tables from here, so the names live in the layout data and nowhere else.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace hh::content {

class HouseDoor : public Component {
    HH_COMPONENT(HouseDoor)
public:
    /// The family of the door tables ("HouseDoor", "DrawerLoda", ...).
    std::string family;
    /// 0 open name, 1 closed name, 2 locked name ("" when the family has none).
    std::vector<std::string> Name;
    /// 0 open clip, 1 close clip, 2 rattle clip ("" when the family has none).
    std::vector<std::string> Anima;
    /// "Open", "Close" or "Locked": how the house starts.
    std::string state;
    /// "swing" (a leaf on hinges) or "slide" (a drawer).
    std::string kind = "swing";
    /// How far it opens: degrees for a leaf, metres for a drawer.
    float openAmount = 90;
    /// Length of the open and close clips. [Units: s]
    float clipLength = 0.8f;
    bool IsLoda = false;
    bool IsSecurityDoor = false;
    bool IsSecurityDoorLock = false;
    bool IsHideLocker = false;
    bool CanbeLock = false;
};

}  // namespace hh::content
