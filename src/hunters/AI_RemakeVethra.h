// Remake Vethra, who takes Vethra's place when the settings ask for her. She
// hunts by Vethra's rules with these differences: no errands, no traps, no
// eyes that redden; she catches only within 2.5 m; in her tomato variant she
// throws tomatoes at a player she sees (the tomato itself comes from the clip
// event "ShootTomato"); only a shot, an explosion or the torture tub knocks
// her down, into a split body. Items the house placed under "All_SpawnPos"
// that touch her she picks up, with a message to the player, and puts down
// 30 s later, or at once when she catches the player or is knocked down.
//
// Every frame: HutingPlayer, VethraDie, GetPlayer, then the held item's
// count. Every physics step: MainAI, FaceTarget, DoorOpen (also during a throw).
#pragma once

#include <string>
#include <vector>

#include "hunters/HunterDoors.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class AI_Vovuvad;
class AudioManager;
class GameControll;
class HutingMusic;
class ItemsManager;
class PickUp;
class PlayerManager;
class Tavik_Helper;

class AI_RemakeVethra : public Component, private DoorHunter {
    HH_COMPONENT(AI_RemakeVethra)
public:
    /// Nearer than Vethra's reach: inside this a seen player is caught. [Units: m]
    static constexpr float kCatchDistance = 2.5f;
    static constexpr float kLoseChase = 8, kLoseLook = 12;
    static constexpr float kBedCatchTime = 3;
    static constexpr float kSearchWait = 8;
    /// How long she keeps an item she picked up. [Units: s]
    static constexpr float kHoldTime = 30;

    // ---- scene references ----
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<NavMeshAgent> AI;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::HutingMusic> HurtingMusic;
    /// The other hunter: while he chases, losing the player leaves the music on.
    Ref<hh::game::AI_Vovuvad> AI_Vovuvad;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PickUp> PickUp;
    Ref<Animation> Animation_Ani;
    std::vector<Ref<GameObject>> RagdollText, ShotRagdollText;
    /// Her body after a shot.
    Ref<GameObject> SplitBody;
    /// Her body: a capsule collider and the tag the weapons look for.
    Ref<GameObject> AnimaControll;
    Ref<GameObject> DoorRay;
    Ref<GameObject> Player;
    Ref<GameObject> PlayerLastPos;
    Ref<GameObject> FollowPoint;
    std::vector<Ref<GameObject>> AllSearchPos;
    std::vector<Ref<GameObject>> VethraRestartPos;
    /// Where she puts a held item down.
    Ref<GameObject> DropPos;
    /// One hand object per item identifier.
    std::vector<Ref<GameObject>> All_HandObj;

    // ---- values ----
    Vector3 Target;
    float DistanceForPlayer = 100;
    float NoSeeWhenHutingTime = 0, SearchTime = 0, OpenDoorTime = 0;
    float WalkSpeed = 0, WalkAnimaSpeed = 1, RunSpeed = 0, RunAnimaSpeed = 1;
    int diff = 0;
    float wait = 1, wait1 = 0.1f;
    int ItemID = 0;
    /// Left until she puts her item down. [Units: s]
    float HoldItemTime = 0;

    // ---- state ----
    bool SeePlayer = false, FollowPlayer = false, lostTarget = false, HearObj = false, MomDie = false;
    bool FindPlayerHideOnBed = false, FindPlayerHideOnCloset = false;
    bool FacePlayer = false, HitPlayer = false, SpawnRagdoll = false;
    bool DieByArrow = false, DieByShotGun = false;
    bool SeeDoor = false, SeeLockedDoor = false, StopSeeLockedDoor = false;
    bool HaveItem = false;
    bool ShootTomato = false;
    bool PickAble = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void ResetAllDate();
    void NextSearchPos();
    void HuntingMusic();
    void HutingPlayer();
    void VethraDie();
    void GetPlayer();
    void MainAI();
    void FaceTarget();
    void DoorOpen();
    Routine PlayerDead(bool bed);
    Routine DropDymanite();
    float GetEnmeyShotAnimaTime();
    void DieWithShotWeapon();

    /// The player took her item from her hand: she holds nothing now.
    void ItemTaken();

    void NormalDoor(GameObject* door, const std::string& openClip);
    void LockDoor(GameObject* door, const std::string& lockedClip);
    void LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                          const std::string& closeClip);
    Routine CloseSecurityDoor(Ref<GameObject> door, std::string closeClip);
    void AfterOpenDoor();
    void AfterOpenDoorSpeed(float speed);
    void ResetDoorRay();

    /// The message of a pick-up in language `lan`, "" for a language with none.
    static std::string PickUpMessage(int lan, const std::string& eng, const std::string& ch, const std::string& jp);

private:
    bool playerDead() const;
    void countHeldItem();
    void putItemDown();
    void pickUp(GameObject& item, int id);

    State doorState() override;
    NavMeshAgent* doorAgent() override;
    Animation* doorClips() override;
    GameObject* doorRayOrigin() override;
    int doorMask() override;
    void doorMusicRule() override;
    void doorShutLater(GameObject* door, const std::string& closeClip) override;
};

}  // namespace hh::game
