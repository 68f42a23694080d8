/*
 * Counts a hung lock down and then swaps it for an item. `Awake` sets the time, `Update` lowers it
 * each frame, and once it is below zero with the door at rest `dropOff` spawns the item, restores
 * the door and removes the lock.
 */
#include "player/DoorLock.h"

#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/MainDoorControll.h"

namespace hh::game {

HH_REFLECT(DoorLock) {
    HH_FIELD(DoorLockTime);
    HH_FIELD(ItemsManager);
}

void DoorLock::Awake() {
    DoorLockTime = Tavik_Helper::GetDoorLockTime();
}

void DoorLock::Update() {
    DoorLockTime -= Time::deltaTime();
    if (DoorLockTime < 0 && !doorMoving()) dropOff();
}

bool DoorLock::doorMoving() const {
    const GameObject* door = gameObject().parent();
    const Animation* clips = door ? door->GetComponent<Animation>() : nullptr;
    return clips && clips->IsPlaying();
}

// `SpawnObj` is handed this object, so it runs before `Destroy`. The door gets its first child
// shown and the second entry of `Name`; without a parent that part is skipped.
void DoorLock::dropOff() {
    if (hh::game::ItemsManager* im = ItemsManager.get()) im->SpawnObj(Id(ItemsID::DoorLock), &gameObject(), true);
    if (GameObject* door = gameObject().parent()) {
        if (door->transform().childCount() > 0) door->transform().GetChild(0)->gameObject().SetActive(true);
        if (auto* control = door->GetComponent<MainDoorControll>(); control && control->Name.size() > 1)
            door->setName(control->Name[1]);
    }
    scene().Destroy(&gameObject());
    // Once gone it must not drop a second lock before the end of the frame takes it.
    setEnabled(false);
}

}  // namespace hh::game
