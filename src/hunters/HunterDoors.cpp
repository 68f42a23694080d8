/*
 * Takes a hunter through the doors its ray meets, as a small state machine whose memory lies in
 * the hunter's own fields, so one constant table can serve a hunter step after step. DoorOpen
 * matches the door's name and hands it to one of three handlers, which add the step to
 * OpenDoorTime and hold the agent unless it sees the player. Once a handler opens a door,
 * AfterOpenDoor gives back speed and clip and zeroes the time. ResetDoorRay clears the three flags
 * when the ray finds no door or the name falls through the last group.
 */
#include "hunters/HunterDoors.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hh::game {

const HunterDoors& HunterDoors::Vethra() {
    static const HunterDoors d({"idle", "Look", "Walk", false, false});
    return d;
}

const HunterDoors& HunterDoors::Vovuvad() {
    // The values follow Table's field order: idle, look, walk, backyardKeepsFlags, whileThrowing.
    static const HunterDoors d({"idle_3", "search", "walk_1", true, false});
    return d;
}

const HunterDoors& HunterDoors::RemakeVethra() {
    static const HunterDoors d({"idle", "Look", "Walk", false, true});
    return d;
}

void PlayDoorClip(GameObject* door, const std::string& clip) {
    if (!door) return;
    if (auto* anim = door->GetComponent<Animation>()) anim->Play(clip);
}

// A squared length of 1e-10 is a speed of 1e-5 m/s, so an agent still slowing down after its speed
// was set to 0 counts as moving.
bool AgentStopped(const NavMeshAgent* agent) { return !agent || agent->velocity().sqrMagnitude() < 1e-10f; }

namespace {

// ResetDoorRay leaves the speed as set here; AfterOpenDoorSpeed is what raises it again after an
// opening.
void holdUnlessSeeing(DoorHunter& h, const DoorHunter::State& s) {
    if (s.SeePlayer) return;
    if (NavMeshAgent* agent = h.doorAgent()) agent->speed = 0;
}

void crossFade(DoorHunter& h, const std::string& clip) {
    if (Animation* anim = h.doorClips()) anim->CrossFade(clip);
}

}  // namespace

void HunterDoors::idleIfStopped(DoorHunter& h) const {
    if (AgentStopped(h.doorAgent())) crossFade(h, table_.idle);
}

void HunterDoors::DoorOpen(DoorHunter& h) const {
    GameObject* origin = h.doorRayOrigin();
    RaycastHit hit;
    GameObject* door = nullptr;
    if (origin)
        if (Physics::Raycast(origin->scene(), origin->transform().position(), origin->transform().forward(), hit,
                             kRayLength, h.doorMask()))
            door = hit.gameObject();
    // A null origin and a ray that meets nothing end alike: the flags are cleared but OpenDoorTime
    // is kept, so a wait broken off at 0.5 s goes on from 0.5 s at the next door.
    if (!door) {
        ResetDoorRay(h);
        return;
    }
    // The name is read once: a door opened by one group keeps matching the later groups in this
    // step, so the window door, listed twice, counts its wait twice.
    const std::string name = door->name();

    if (name == "HouseDoor_Close") NormalDoor(h, door, "HouseDoorOpen_2");

    if (name == "HouseDoor2_Close")
        NormalDoor(h, door, "HouseDoorOpen_3");
    else if (name == "HouseDoor_Locked" || name == "HouseDoor2_Locked")
        LockDoor(h, door, "HouseDoorLocked_1");
    else if (name == "VindDoor_Close")
        NormalDoor(h, door, "HouseDoorOpen_4");
    else if (name == "VindDoor_Locked")
        LockDoor(h, door, "HouseDoorLocked_2");

    if (name == "DoorVind_Close")
        NormalDoor(h, door, "HouseDoorOpen_1");
    else if (name == "DoorVind_Locked")
        LockDoor(h, door, "HouseDoorLocked_0");
    else if (name == "BackyardBurDoor_Close" && !table_.backyardKeepsFlags)
        NormalDoor(h, door, "HouseDoorOpen");

    // Without this flag a closed locker falls to the last else and counts as no door at all.
    const bool closet = h.doorState().FindPlayerHideOnCloset;
    // A name handled above and not repeated here reaches the last else, which clears the flags its
    // handler has just set. DoorVind_Close is repeated, so with 0.02 s steps it gains 0.04 s a
    // step and opens after about 0.65 s.
    if (name == "DoorCellar_Close")
        NormalDoor(h, door, "HouseDoorOpen_0");
    else if (name == "DoorCellar_Locked")
        LockDoor(h, door, "HouseDoorLocked");
    else if (name == "HideLockerDoor_Close" && closet)
        NormalDoor(h, door, "GarderobOpen");
    else if (name == "DoorHouseSecurity")
        LockSecurityDoor(h, door, "HouseDoorLocked_1", "HouseDoorOpen_2", "HouseDoorClose_2");
    else if (name == "DuschKabinDoorR_Close")
        NormalDoor(h, door, "DCdoorRopen");
    else if (name == "DuschKabinDoorL_Close")
        NormalDoor(h, door, "DCdoorLopen");
    else if (name == "DoorVind_Close")
        NormalDoor(h, door, "HouseDoorOpen_1");
    else if (name == "BackyardBurDoor_Close" && table_.backyardKeepsFlags)
        NormalDoor(h, door, "HouseDoorOpen");
    else
        ResetDoorRay(h);
}

void HunterDoors::NormalDoor(DoorHunter& h, GameObject* door, const std::string& openClip) const {
    DoorHunter::State s = h.doorState();
    s.SeeDoor = true;
    holdUnlessSeeing(h, s);
    s.OpenDoorTime += Time::deltaTime();
    idleIfStopped(h);
    if (s.OpenDoorTime >= kOpenWait) {
        PlayDoorClip(door, openClip);
        // SeeDoor is still true during this call, so an agent at rest gets the idle clip and not
        // the look clip.
        AfterOpenDoor(h);
    }
}

void HunterDoors::LockDoor(DoorHunter& h, GameObject* door, const std::string& lockedClip) const {
    DoorHunter::State s = h.doorState();
    if (s.StopSeeLockedDoor) return;
    s.SeeLockedDoor = true;
    // Nothing resets the time here: unlocked later, the door opens at once.
    s.OpenDoorTime += Time::deltaTime();
    holdUnlessSeeing(h, s);
    idleIfStopped(h);
    if (!s.SeePlayer) PlayDoorClip(door, lockedClip);
}

void HunterDoors::LockSecurityDoor(DoorHunter& h, GameObject* door, const std::string& lockedClip,
                                   const std::string& openClip, const std::string& closeClip) const {
    DoorHunter::State s = h.doorState();
    if (s.StopSeeLockedDoor) return;
    s.SeeLockedDoor = true;
    s.OpenDoorTime += Time::deltaTime();
    holdUnlessSeeing(h, s);
    idleIfStopped(h);
    if (s.OpenDoorTime <= kRattleTime) PlayDoorClip(door, lockedClip);
    if (s.OpenDoorTime >= kForceTime) {
        h.doorShutLater(door, closeClip);
        s.OpenDoorTime = 0;
        // Cleared before AfterOpenDoor, so that a hunter at rest who has lost the player or heard
        // a noise can get the look clip; left true, it would force idle.
        s.SeeLockedDoor = false;
        // Forced once per visit: locked-door handling stays off until the ray lets go.
        s.StopSeeLockedDoor = true;
        PlayDoorClip(door, openClip);
        AfterOpenDoor(h);
    }
}

// The door and clip name are taken by value because the coroutine outlives the call; `h` is a
// reference, so the hunter must outlive the wait. FollowPlayer is read after the 3 s, so a chase
// begun meanwhile also cancels the shutting.
Routine HunterDoors::CloseSecurityDoor(DoorHunter& h, Ref<GameObject> door, std::string closeClip) {
    co_await Seconds(kShutDelay);
    if (!h.doorState().FollowPlayer) PlayDoorClip(door.get(), closeClip);
}

void HunterDoors::AfterOpenDoor(DoorHunter& h) const {
    DoorHunter::State s = h.doorState();
    if (s.FollowPlayer) {
        AfterOpenDoorSpeed(h, s.RunSpeed);
    } else {
        AfterOpenDoorSpeed(h, s.WalkSpeed);
        h.doorMusicRule();
    }
    s.OpenDoorTime = 0;
}

void HunterDoors::AfterOpenDoorSpeed(DoorHunter& h, float speed) const {
    NavMeshAgent* agent = h.doorAgent();
    if (agent) agent->speed = speed;
    if (!AgentStopped(agent)) {
        crossFade(h, table_.walk);
        return;
    }
    // Read afresh, since the door flags decide the clip: either one forces idle, even with a noise
    // or a lost target pending.
    const DoorHunter::State s = h.doorState();
    const bool idle = (!s.lostTarget && !s.HearObj) || s.SeeLockedDoor || s.SeeDoor;
    crossFade(h, idle ? table_.idle : table_.look);
}

void HunterDoors::ResetDoorRay(DoorHunter& h) {
    DoorHunter::State s = h.doorState();
    s.SeeDoor = false;
    s.SeeLockedDoor = false;
    s.StopSeeLockedDoor = false;
}

}  // namespace hh::game
