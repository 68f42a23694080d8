// The shooting range. Walking in sets its three plates moving (each plays
// the clip of its own name) and its sound going; walking out stops them
// where they are. A plate knocked down by the shotgun or a taser arrow
// falls, its lamp turns green, and the third plate down finishes the range
// for the rest of the run: the shell dispenser stops working, the range no
// longer starts, and the locked door beside it opens its lock and becomes
// an ordinary closed door ("VindDoor_Close").
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

class TriggerSkjutplattor : public Component {
    HH_COMPONENT(TriggerSkjutplattor)
public:
    /// Where a stray taser arrow is put back.
    Ref<GameObject> TaserArrowTeleportPoint;
    /// Plates knocked down; a plate hit again counts again.
    int SkjutplattaNum = 0;
    /// "Skjutplatta1" to "Skjutplatta3".
    std::vector<Ref<GameObject>> All_Skjutplatta;
    /// One lamp per plate.
    std::vector<Ref<GameObject>> All_SkjutLampor;
    Ref<GameObject> SoundSkjutplattor;
    Ref<GameObject> LockedDoor;
    /// The shell dispenser; its box collider makes it usable.
    Ref<GameObject> AmmoSpawn;
    bool isTrigger = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// If `hit` is one of the plates ("Skjutplatta1" to "Skjutplatta3") it goes down; true then.
    bool PlateHit(GameObject& hit);
    void Finished();
    /// The range's sound off and every plate stopped.
    void ResetObj();

private:
    void startPlates();
};

}  // namespace hh::game
