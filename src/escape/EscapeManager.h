// What the three escape routes still need, as the house records it: one flag
// per requirement of the main door, the boat and the helicopter, the planks
// pried off the main door and whether the extra screw still blocks the hand
// wheel. Items used on the house set these (the interaction component) and
// the item placement sets the screw lock for the difficulty; the routes'
// own sequences read them.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

/// Indices into `EscapeManager::Door`.
enum class Door_Way { DoorHand = 0, PadLock = 1, Electric = 2, Planka = 3, IronDoor = 4 };
/// Indices into `EscapeManager::Boat`.
enum class Boat_Way { SparkPlug = 0, PadLock = 1, Gas = 2, BoatWheel = 3 };
/// Indices into `EscapeManager::Helicopter`.
enum class Helicopter_Way { Gas = 0, DuctTape = 1 };

class EscapeManager : public Component {
    HH_COMPONENT(EscapeManager)
public:
    std::vector<bool> Door = std::vector<bool>(5, false);
    std::vector<bool> Boat = std::vector<bool>(4, false);
    std::vector<bool> Helicopter = std::vector<bool>(2, false);
    /// Planks pried off the main door; the door's plank entry is set at 2.
    int DoorPlanka = 0;
    /// The extra screw lock blocks the main door's hand wheel.
    bool ExtraScrewLock = false;

    void SetDoor(Door_Way w) { set(Door, int(w)); }
    void SetBoat(Boat_Way w) { set(Boat, int(w)); }
    void SetHelicopter(Helicopter_Way w) { set(Helicopter, int(w)); }

private:
    static void set(std::vector<bool>& list, int i) {
        if (i >= 0 && i < int(list.size())) list[size_t(i)] = true;
    }
};

}  // namespace hh::game
