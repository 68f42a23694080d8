// Vovuvad, the other hunter, with a cane or a shotgun. He walks his search
// positions as Vethra does and chases, hears and catches by her rules, but
// his errands are his own: at the radio (search position 8) he dances 15 s,
// at the camera monitor (6) he starts the security cameras and watches 50 s,
// at his bed (7) he lies down for a nap (`AI_BedVovuvad` takes over). Right
// after an errand his next draw leaves the radio out. With the shotgun he
// shoots a player he sees during a chase; the kill itself is the clip event
// "ShootPlayer" of his shot clip. Knocked down he drops the gun, and takes it
// back when he walks over it (`VovuvadPickUpGun`).
//
// Every frame: the gun shown while he holds it, HutingPlayer, VethraDie,
// GetPlayer. Every physics step: MainAI, FaceTarget, DoorOpen unless a shot
// holds him.
#pragma once

#include <string>
#include <vector>

#include "hunters/HunterDoors.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class HeadLookController;
class NavMeshAgent;
class Renderer;
}  // namespace hh

namespace hh::game {

class AI_BedVovuvad;
class AI_RemakeVethra;
class AI_Vethra;
class AudioManager;
class GameControll;
class HutingMusic;
class ItemsManager;
class PlayerManager;
class SecurityCamerasControll;
class Tavik_Helper;
class VovuvadRagDoll;

class AI_Vovuvad : public Component, private DoorHunter {
    HH_COMPONENT(AI_Vovuvad)
public:
    static constexpr float kCatchDistance = 3.5f;
    /// A chase without sight runs this long, then he stands and looks. [Units: s]
    static constexpr float kLoseChase = 8, kLoseLook = 12;
    /// Indices of his errands in `AllSearchPos`.
    static constexpr int kMonitorIndex = 6, kBedIndex = 7, kRadioIndex = 8;
    static constexpr float kBedCatchTime = 3;
    static constexpr float kSearchWait = 8;
    /// Dancing to the radio and watching the monitor. [Units: s]
    static constexpr float kDanceTime = 15, kWatchTime = 50;
    /// Within this distance he is at the radio or the monitor; the bed takes 3 m. [Units: m]
    static constexpr float kErrandReach = 4, kBedReach = 3;
    static constexpr float kArrowShock = 2.5f;
    /// The bone of his fallen body a shot pushes.
    static constexpr const char* kRagdollBone = "VovuvadAnimatedTest3/Armature/Bone";
    /// The item his dropped shotgun becomes (`ItemsID::OldShotgun`).
    static constexpr int kShotgunItem = 9;

    // ---- scene references ----
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<Renderer> VethraEyes;
    Ref<NavMeshAgent> AI;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::HutingMusic> HurtingMusic;
    /// The other hunters: while either chases, his music rule leaves the music on.
    Ref<hh::game::AI_Vethra> AI_Vethra;
    Ref<hh::game::AI_RemakeVethra> AI_RemakeVethra;
    /// The camera system: he starts its watch when he sits down at the monitor.
    Ref<hh::game::SecurityCamerasControll> SecurityCamerasControll;
    Color Normal{1, 1, 1, 1};
    Color Red{1, 0, 0, 1};
    Ref<Animation> Animation_Ani;
    std::vector<Ref<GameObject>> RagdollText, ShotRagdollText;
    Ref<GameObject> VovuvadRagdoll;
    Ref<GameObject> AnimaControll;
    Ref<GameObject> DoorRay;
    Ref<GameObject> Player;
    Ref<GameObject> VovuvadCam;
    Ref<GameObject> PlayerLastPos;
    Ref<GameObject> DymaniteShotPos2;
    /// His shot.
    Ref<GameObject> NewDymanite;
    Ref<GameObject> VovuvadCane;
    Ref<GameObject> FollowPoint;
    /// Search positions; 6 the monitor, 7 the bed, 8 the radio.
    std::vector<Ref<GameObject>> AllSearchPos;
    /// Where the respawn brings him back; the day starts him at `GameControll.VovuvadReStartPos`.
    std::vector<Ref<GameObject>> VethraRestartPos;
    Ref<GameObject> DymaniteShotPos;
    Ref<HeadLookController> HeadLook;
    Ref<GameObject> SecurityKey;
    Ref<GameObject> VovuvadBed;
    /// Showing it again starts its music over.
    Ref<GameObject> Radio;
    /// The gun in his hands, with the sound of the shot; its point is where he drops it.
    Ref<GameObject> ShotGun;

    // ---- values ----
    Vector3 Target;
    float DistanceForTarget = 100, DistanceForPlayer = 100;
    float NoSeeWhenHutingTime = 0, SearchTime = 0, OpenDoorTime = 0;
    float WalkSpeed = 0, WalkAnimaSpeed = 1, RunSpeed = 0, RunAnimaSpeed = 1;
    int diff = 0;
    float wait = 1, wait1 = 0.1f;

    // ---- state ----
    bool SeePlayer = false, FollowPlayer = false, lostTarget = false, HearObj = false, MomDie = false;
    bool FindPlayerHideOnBed = false, FindPlayerHideOnCloset = false;
    bool FacePlayer = false, HitPlayer = false, DropingDymanite = false, SpawnRagdoll = false;
    bool DieByArrow = false, DieByShotGun = false;
    bool SeeDoor = false, SeeLockedDoor = false, StopSeeLockedDoor = false;
    bool HaveSecurityKey = false;
    bool haveGun = false, WithGun = false;
    bool GonaDancing = false, GonaCam = false, GonaBed = false;
    bool RadioPlay = false, EvenPlay = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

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
    /// His shotgun falls where he holds it, as the item the player can take.
    void SpawnShotgun();

    void DieWithShotWeapon();
    void DieWithNormalWeapon();
    Routine HitByArrow();

    void NormalDoor(GameObject* door, const std::string& openClip);
    void LockDoor(GameObject* door, const std::string& lockedClip);
    void LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                          const std::string& closeClip);
    Routine CloseSecurityDoor(Ref<GameObject> door, std::string closeClip);
    void AfterOpenDoor();
    void AfterOpenDoorSpeed(float speed);
    void ResetDoorRay();

    /// Another hunter, present and active, still chases.
    bool OtherHunterChasing() const;

private:
    bool playerDead() const;
    void markDown();
    void animateAndErrands();
    void goToBed();
    /// Done at the radio or the monitor: the next search position.
    void nextAfterErrand();
    /// A copy of his fallen body where he stands; drops the gun he holds. Null without a template.
    VovuvadRagDoll* spawnRagdoll();

    State doorState() override;
    NavMeshAgent* doorAgent() override;
    Animation* doorClips() override;
    GameObject* doorRayOrigin() override;
    int doorMask() override;
    void doorMusicRule() override;
    void doorShutLater(GameObject* door, const std::string& closeClip) override;
};

}  // namespace hh::game
