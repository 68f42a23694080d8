// How the hunters get through the house's doors. Every physics step a hunter
// casts a short ray forward from its door-ray point; a closed door it meets
// makes it stop, idle 1.3 s and play the door's open clip; a locked door is
// rattled for as long as the ray meets it; the security door is rattled 2 s,
// forced open at 4 s and shut again 3 s later unless the hunter is chasing.
// Doors are known only by their names; the door's own controller renames it
// the moment its open clip starts, so the ray lets go of it.
//
// The name table runs in four groups in one step. Only the last group's doors
// (the cellar, the locker, the security door, the shower cabin, the window
// door) keep the door flags set after the step, so only there does the hunter
// stand with its agent switched off; at the others it is held at speed 0,
// and not at all while it sees the player.
//
// One table serves all three hunters: a HunterDoors value carries what
// differs between them (their clips, where the backyard door sits in the
// table, whether doors are handled during a throw), and each hunter offers
// its state through the DoorHunter interface.
#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class Component;
class GameObject;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

/// What door handling reads and writes on a hunter.
class DoorHunter {
public:
    /// The hunter's door state, for the call that asked for it: the door
    /// fields by reference, the rest as they read now.
    struct State {
        bool& SeeDoor;
        bool& SeeLockedDoor;
        bool& StopSeeLockedDoor;
        /// [Units: s]
        float& OpenDoorTime;
        bool SeePlayer, FollowPlayer, lostTarget, HearObj, FindPlayerHideOnCloset;
        /// [Units: m/s]
        float WalkSpeed, RunSpeed;
    };

    virtual State doorState() = 0;
    virtual NavMeshAgent* doorAgent() = 0;
    /// The hunter's clip player.
    virtual Animation* doorClips() = 0;
    /// Origin of the door ray; its forward is the ray's direction.
    virtual GameObject* doorRayOrigin() = 0;
    /// Layers the door ray meets (bit per layer).
    virtual int doorMask() = 0;
    /// The hunter's chase-music rule, applied after a door when it is not chasing.
    virtual void doorMusicRule() = 0;
    /// Starts, on the hunter, the routine that shuts the security door 3 s later.
    virtual void doorShutLater(GameObject* door, const std::string& closeClip) = 0;

protected:
    ~DoorHunter() = default;
};

class HunterDoors {
public:
    /// Length of the door ray. [Units: m]
    static constexpr float kRayLength = 1.2f;
    /// Waiting at a closed door before opening it. [Units: s]
    static constexpr float kOpenWait = 1.3f;
    /// The security door is rattled this long, then forced at kForceTime. [Units: s]
    static constexpr float kRattleTime = 2, kForceTime = 4;
    /// A forced security door is shut this long after. [Units: s]
    static constexpr float kShutDelay = 3;

    struct Table {
        std::string idle, look, walk;
        /// "BackyardBurDoor_Close" sits with the doors that keep the flags.
        bool backyardKeepsFlags = false;
        /// Doors are still handled while a throw or a shot holds the hunter.
        bool whileThrowing = false;
    };

    explicit HunterDoors(Table table) : table_(std::move(table)) {}

    static const HunterDoors& Vethra();
    static const HunterDoors& Vovuvad();
    static const HunterDoors& RemakeVethra();

    const Table& table() const { return table_; }
    /// Whether DoorOpen runs in this step.
    bool Handles(bool throwing) const { return table_.whileThrowing || !throwing; }

    /// The ray and the name table, once per physics step.
    void DoorOpen(DoorHunter& h) const;
    /// Wait at a closed door, then open it.
    void NormalDoor(DoorHunter& h, GameObject* door, const std::string& openClip) const;
    /// Stand at a locked door and rattle it.
    void LockDoor(DoorHunter& h, GameObject* door, const std::string& lockedClip) const;
    /// Rattle the security door, then force it.
    void LockSecurityDoor(DoorHunter& h, GameObject* door, const std::string& lockedClip,
                          const std::string& openClip, const std::string& closeClip) const;
    /// Resume after a door: back to speed, music rule when not chasing.
    void AfterOpenDoor(DoorHunter& h) const;
    /// Sets the agent speed and the matching clip (the throws use it too). [speed: m/s]
    void AfterOpenDoorSpeed(DoorHunter& h, float speed) const;
    static void ResetDoorRay(DoorHunter& h);
    /// The shut of a forced security door; run it on the hunter with StartCoroutine.
    static Routine CloseSecurityDoor(DoorHunter& h, Ref<GameObject> door, std::string closeClip);

private:
    void idleIfStopped(DoorHunter& h) const;

    Table table_;
};

/// Plays `clip` on the door's clip player, if it has one.
void PlayDoorClip(GameObject* door, const std::string& clip);
/// The agent's velocity has a squared length below 1e-10 (no agent counts as stopped).
bool AgentStopped(const NavMeshAgent* agent);

}  // namespace hh::game
