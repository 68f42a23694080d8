/*
 * Follows the door's animation and turns the start of a clip into sound, state, name and layer.
 * Update polls for the clips: Anima 0 opens, 1 closes and 2 rattles a shut door. Flipping Opened
 * at the first sighting keeps a clip from being handled again on later frames. The routines finish
 * the change kMoveTime later with the lasting name, nav carving and lock position.
 */
#include "player/MainDoorControll.h"

#include "flow/ClipValue.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/nav/NavMeshObstacle.h"

namespace hh::game {

HH_REFLECT(MainDoorControll) {
    HH_FIELD(Door_Nav);
    HH_FIELD(aud);
    HH_FIELD(Door_Anima);
    HH_FIELD(Anima);
    HH_FIELD(Name);
    HH_FIELD(DoorSounds);
    HH_FIELD(IsLoda);
    HH_FIELD(IsSecurityDoor);
    HH_FIELD(IsSecurityDoorLock);
    HH_FIELD(IsHideLocker);
    HH_FIELD(Opened);
    HH_FIELD(Locked);
    HH_FIELD(playLocked);
    HH_FIELD(CanbeLock);
    HH_OP(UnlockDoor);
}

namespace {
// The function below returns a reference, so a missing index needs a string that outlives the
// call.
const std::string kNoName;
const std::string& entry(const std::vector<std::string>& list, size_t i) { return i < list.size() ? list[i] : kNoName; }
}  // namespace

bool MainDoorControll::playing(size_t clip) const {
    const Animation* a = Door_Anima.get();
    const std::string& name = entry(Anima, clip);
    return a && !name.empty() && a->IsPlaying(name);
}

void MainDoorControll::sound(size_t i) {
    AudioSource* source = aud.get();
    if (source && i < DoorSounds.size() && DoorSounds[i]) source->PlayOneShot(DoorSounds[i]);
}

void MainDoorControll::beginMove(int layer) {
    // A temporary name for the length of the move; Rename sets the lasting one.
    gameObject().setName("Untagged");
    gameObject().setLayer(layer);
}

void MainDoorControll::Update() {
    if (!Opened && playing(0) && !Locked) {
        sound(0);
        Opened = true;
        beginMove(IsHideLocker ? kLayerEnemy : kLayerNotWithPlayer);
        StartCoroutine(Rename(entry(Name, 0), true));
        StartCoroutine(LockPosition(true));
    }
    if (IsSecurityDoor && !Opened && playing(0) && Locked) {
        // A security door may open while locked: the lock is cleared here, and sound 3 plays in
        // place of 0.
        Locked = false;
        sound(3);
        Opened = true;
        beginMove(kLayerNotWithPlayer);
        StartCoroutine(Rename(entry(Name, 0), true));
    }
    if (!IsLoda && !Opened && playing(2) && !playLocked) {
        playLocked = true;
        sound(2);
        StartCoroutine(RattleGuard());
    }
    if (Opened && playing(1) && (IsSecurityDoor || !Locked)) {
        sound(1);
        Opened = false;
        beginMove(IsSecurityDoor ? kLayerNotWithPlayer : IsHideLocker ? kLayerDefault : kLayerNotWithPlayer);
        const std::string next = IsSecurityDoor && IsSecurityDoorLock ? std::string("DoorHouseSecurity") : entry(Name, 1);
        StartCoroutine(Rename(next, false));
        StartCoroutine(LockPosition(false));
    }
}

// The name is taken by value because the routine outlives the caller's local string.
Routine MainDoorControll::Rename(std::string name, bool carving) {
    co_await Seconds(kMoveTime);
    gameObject().setName(name);
    if (!IsLoda) {
        if (NavMeshObstacle* nav = Door_Nav.get()) nav->carving = carving;
        Locked = false;
        // A hide locker keeps the layer beginMove gave it: kLayerEnemy when open, kLayerDefault
        // when closed.
        if (!IsHideLocker) gameObject().setLayer(kLayerDefault);
    } else {
        gameObject().setLayer(kLayerDefault);
    }
    // Has to follow the Locked = false above. It also runs after opening, and Update therefore
    // lets a security door close while locked.
    if (IsSecurityDoor && IsSecurityDoorLock) Locked = true;
}

Routine MainDoorControll::LockPosition(bool opening) {
    Transform* lockPos = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // Opening hides the child at once, while closing shows it after kMoveTime, so it stays hidden
    // while the door closes.
    if (CanbeLock && opening && lockPos) lockPos->gameObject().SetActive(false);
    co_await Seconds(kMoveTime);
    lockPos = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (CanbeLock && !opening && lockPos) lockPos->gameObject().SetActive(true);
}

Routine MainDoorControll::RattleGuard() {
    co_await Seconds(kMoveTime);
    // Until this point Update ignores clip 2, so a long rattle does not restart its sound every
    // frame.
    playLocked = false;
}

// Sets the closed, unlocked state directly, with no sound and no wait.
void MainDoorControll::UnlockDoor() {
    gameObject().setName(entry(Name, 1));
    Opened = false;
    Locked = false;
}

}  // namespace hh::game
