/*
 * The sound object's active flag doubles as the record of whether the range is running: entering
 * while it is active, or leaving while it is not, does nothing. Entry goes through startPlates and
 * exit through ResetObj, so both walk the same plate list. PlateHit takes the hits, adds to the
 * shared count and calls Finished, which switches off this object's own box collider.
 */
#include "hazards/TriggerSkjutplattor.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace hh::game {

HH_REFLECT(TriggerSkjutplattor) {
    HH_FIELD(TaserArrowTeleportPoint);
    HH_FIELD(SkjutplattaNum);
    HH_FIELD(All_Skjutplatta);
    HH_FIELD(All_SkjutLampor);
    HH_FIELD(SoundSkjutplattor);
    HH_FIELD(LockedDoor);
    HH_FIELD(AmmoSpawn);
    HH_FIELD(isTrigger);
    HH_OP(Finished);
    HH_OP(ResetObj);
}

namespace {

Animation* clipsOf(const Ref<GameObject>& r) { return r ? r->GetComponent<Animation>() : nullptr; }

void switchCollider(GameObject* o, bool on) {
    if (auto* box = o ? o->GetComponent<BoxCollider>() : nullptr) box->setEnabled(on);
}

}  // namespace

void TriggerSkjutplattor::OnTriggerEnter(Collider& other) {
    GameObject* sound = SoundSkjutplattor.get();
    if (!other.gameObject().CompareTag("Player") || !sound || sound->activeSelf()) return;
    sound->SetActive(true);
    startPlates();
}

void TriggerSkjutplattor::OnTriggerExit(Collider& other) {
    GameObject* sound = SoundSkjutplattor.get();
    if (!other.gameObject().CompareTag("Player") || !sound || !sound->activeSelf()) return;
    ResetObj();
}

void TriggerSkjutplattor::ResetObj() {
    if (GameObject* sound = SoundSkjutplattor.get()) sound->SetActive(false);
    for (const auto& plate : All_Skjutplatta)
        if (Animation* clips = clipsOf(plate)) clips->Stop();
}

void TriggerSkjutplattor::startPlates() {
    // The clip is looked up by the plate object's name, so renaming a plate breaks both this and
    // the name test in PlateHit.
    for (const auto& plate : All_Skjutplatta)
        if (Animation* clips = clipsOf(plate)) clips->Play(plate->name());
}

bool TriggerSkjutplattor::PlateHit(GameObject& hit) {
    const std::string& name = hit.name();
    // One-based, so that 0 can mean "not a plate". "Skjutplatta2" gives k = 2 and lamp index 1,
    // which means the lamps must be listed in plate order.
    int k = 0;
    if (name == "Skjutplatta1") k = 1;
    if (name == "Skjutplatta2") k = 2;
    if (name == "Skjutplatta3") k = 3;
    if (k == 0) return false;
    SkjutplattaNum += 1;
    if (auto* clips = hit.GetComponent<Animation>()) clips->Play(name + "Dead");
    if (size_t(k - 1) < All_SkjutLampor.size())
        if (GameObject* lamp = All_SkjutLampor[size_t(k - 1)].get())
            if (auto* r = lamp->GetComponent<Renderer>()) r->material()->setColor(Color(0, 1, 0, 1));
    // The count is raised before this test, so the third hit takes it from 2 to 3 and passes.
    if (SkjutplattaNum > 2) Finished();
    return true;
}

void TriggerSkjutplattor::Finished() {
    switchCollider(AmmoSpawn.get(), false);
    if (GameObject* sound = SoundSkjutplattor.get()) sound->SetActive(false);
    switchCollider(&gameObject(), false);
    if (GameObject* door = LockedDoor.get()) {
        // The path is resolved from the door's own transform. If it finds nothing, the door is
        // still renamed below.
        if (Transform* lock = door->transform().Find("DoorLock/DoorLock"))
            if (auto* clips = lock->gameObject().GetComponent<Animation>()) clips->Play("tavelLockOpen");
        door->setName("VindDoor_Close");
    }
}

}  // namespace hh::game
