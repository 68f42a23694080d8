// The hand items by number. The value is the item's hand slot and its index
// into every per-item list (display names, hand objects, templates, the slot
// flags). Three things the player carries never take a slot and carry
// numbers of their own: the grappling gun, the lighter and the helicopter
// manual.
#pragma once

namespace hh::game {

enum class ItemsID {
    DoorLock = 0,
    CuttingPliers = 1,
    Crowbar = 2,
    Safekey = 3,
    PadlockKey = 4,
    DoorHand = 5,
    SparkPlug = 6,
    BoatKey = 7,
    GasCan = 8,
    OldShotgun = 9,
    HandWheel = 10,
    BoatWheel = 11,
    TaserGun = 12,
    WeaponKey = 13,
    SecurityKey = 14,
    Wrench = 15,
    ExtremeExtraLockKey = 16,
    Vas = 17,
    Meat = 18,
    HelicopterKey = 19,
    DuctTape = 20,
    VovuvadTavelbit1 = 21,
    VovuvadTavelbit2 = 22,
    VovuvadTavelbit3 = 23,
    Glassfuse = 24,
    Handgranat = 25,
    CellarKey = 26,
};

/// How many hand slots there are (ItemsID 0 to 26).
constexpr int kItemCount = 27;

/// The numbers of the items that never take a hand slot.
constexpr int kGrapGunItem = -8, kLighterItem = -9, kHelicopterManualItem = -10;

constexpr int Id(ItemsID i) {
    return int(i);
}

}  // namespace hh::game
