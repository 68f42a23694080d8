// Vethra, the main hunter. She walks between search positions, runs two
// household errands (the piano, the dishes at the sink), runs to the last
// noise, chases the player while she sees them, gives up 8 s after losing
// sight and stands looking until 12 s after the last sight, drops bear
// traps, throws dynamite in her dynamite variant, opens the house's doors by
// their names and catches a player within 3.5 m.
//
// There is no state variable: what she does follows from her flags, which
// the eye (`All_CamSeePlayer`: `SeePlayer`), the hearing operations
// (`HearObj`), the hiding places, the baby, the weapons and the day reset
// write from outside. Every frame: HutingPlayer, VethraDie, GetPlayer.
// Every physics step: MainAI, FaceTarget, then DoorOpen unless a throw is
// under way, so MainAI sees the door flags of the step before.
#pragma once

#include <string>
#include <vector>

#include "hunters/HunterDoors.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class AudioSource;
class HeadLookController;
class NavMeshAgent;
class Renderer;
}  // namespace hh

namespace hh::game {

class AI_Vovuvad;
class AudioManager;
class GameControll;
class HutingMusic;
class PlayerManager;
class Tavik_Helper;
class VethraRagDoll;

class AI_Vethra : public Component, private DoorHunter {
    HH_COMPONENT(AI_Vethra)
public:
    /// Inside this straight-line distance a seen player is caught. [Units: m]
    static constexpr float kCatchDistance = 3.5f;
    /// A chase without sight runs this long, then she stands and looks. [Units: s]
    static constexpr float kLoseChase = 8, kLoseLook = 12;
    /// Indices of the errand positions in `AllSearchPos`.
    static constexpr int kSinkIndex = 14, kPianoIndex = 15;
    /// She catches a player hidden under a bed after standing still this long. [Units: s]
    static constexpr float kBedCatchTime = 3;
    /// Standing this long at a search position sends her on. [Units: s]
    static constexpr float kSearchWait = 8;
    /// How long she plays the piano and washes the dishes. [Units: s]
    static constexpr float kPianoTime = 5, kWashTime = 30;
    /// Within this distance of the piano or the sink she is at her errand. [Units: m]
    static constexpr float kErrandReach = 4;
    /// An arrow's shock holds her standing this long before she falls. [Units: s of game time]
    static constexpr float kArrowShock = 2.5f;
    /// The bone of her fallen body a shot pushes.
    static constexpr const char* kRagdollBone = "VethraTest6/OssyneMom/Bip01 Pelvis";

    // ---- scene references ----
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The eyes; their colour shows the rage.
    Ref<Renderer> VethraEyes;
    Ref<NavMeshAgent> AI;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::HutingMusic> HurtingMusic;
    /// The other hunter; while he chases, her losing the player leaves the music on.
    Ref<hh::game::AI_Vovuvad> AI_Vovuvad;
    Color Normal{1, 1, 1, 1};
    Color Red{1, 0, 0, 1};
    Ref<Animation> Animation_Ani;
    Ref<GameObject> DiskSteam;
    Ref<AudioSource> PianoSounds;
    Ref<GameObject> PianoLucka;
    std::vector<Ref<GameObject>> RagdollText, ShotRagdollText;
    Ref<GameObject> Dynamite;
    Ref<GameObject> DynamiteEffect;
    Ref<GameObject> VethraRagdoll;
    /// The animated body: a capsule collider and the tag the weapons look for.
    Ref<GameObject> AnimaControll;
    /// Origin and direction of the door ray.
    Ref<GameObject> DoorRay;
    Ref<GameObject> Player;
    Ref<GameObject> BearTrap, BearTrap_NM;
    /// Her eye camera's object, handed to the caught sequence.
    Ref<GameObject> VethraCam;
    /// Where a hidden player was last known (moved by the hiding places).
    Ref<GameObject> PlayerLastPos;
    Ref<GameObject> DymaniteShotPos2;
    Ref<GameObject> NewDymanite;
    Ref<GameObject> VethraBat;
    /// The point on the player she turns to.
    Ref<GameObject> FollowPoint;
    /// Search positions; 14 is the sink, 15 the piano.
    std::vector<Ref<GameObject>> AllSearchPos;
    /// Entry 0 is where she starts each day; the whole list goes to the respawn.
    std::vector<Ref<GameObject>> VethraRestartPos;
    Ref<GameObject> BearTrapPos;
    Ref<GameObject> DymaniteShotPos;
    /// Turns her head toward the player while enabled.
    Ref<HeadLookController> HeadLook;

    // ---- values ----
    Vector3 Target;
    /// [Units: m]
    float DistanceForTarget = 100;
    /// [Units: m]
    float DistanceForPlayer = 100;
    /// [Units: s]
    float NoSeeWhenHutingTime = 0;
    /// [Units: s]
    float SearchTime = 0;
    /// [Units: s]
    float OpenDoorTime = 0;
    float WalkSpeed = 0, WalkAnimaSpeed = 1;
    float RunSpeed = 0, RunAnimaSpeed = 1;
    int diff = 0;
    /// The throw's wind-up and the short wait after it. [Units: s]
    float wait = 1, wait1 = 0.1f;

    // ---- state ----
    bool SeePlayer = false;
    bool FollowPlayer = false;
    bool lostTarget = false;
    bool HearObj = false;
    bool MomDie = false;
    bool FindPlayerHideOnBed = false;
    bool FindPlayerHideOnCloset = false;
    bool FacePlayer = false;
    bool HitPlayer = false;
    bool DropingBearTrap = false;
    bool DropingDymanite = false;
    bool SpawnRagdoll = false;
    bool DieByArrow = false, DieByShotGun = false;
    bool SeeDoor = false, SeeLockedDoor = false, StopSeeLockedDoor = false;
    bool GonaPiano = false, GonaWash = false;
    bool EvenPlay = false;
    bool PianoPlay = false;
    bool WithGun = false;

    // ---- lifecycle ----
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- operations ----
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
    Routine DropBearTrap();
    Routine DropDymanite();
    float GetEnmeyShotAnimaTime();

    // ---- knocked down ----
    /// Her fallen body, pushed away from the player; she is away 30 s more than her death time
    /// (15 s on Extreme, 7.5 s on Impossible).
    void DieWithShotWeapon();
    /// Her fallen body; she is away her death time plus the body's own extra time.
    void DieWithNormalWeapon();
    /// The arrow's shock, then her fall.
    Routine HitByArrow();

    // ---- door handling ----
    void NormalDoor(GameObject* door, const std::string& openClip);
    void LockDoor(GameObject* door, const std::string& lockedClip);
    void LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                          const std::string& closeClip);
    Routine CloseSecurityDoor(Ref<GameObject> door, std::string closeClip);
    void AfterOpenDoor();
    void AfterOpenDoorSpeed(float speed);
    void ResetDoorRay();

private:
    void speak();
    void setEyeColour(const Color& c);
    bool playerDead() const;
    void animateAndSearch();
    void move();
    void markDown();
    /// A copy of her fallen body where she stands, given her restart points; null without a template.
    VethraRagDoll* spawnRagdoll();

    // ---- what the shared door handling sees of her ----
    State doorState() override;
    NavMeshAgent* doorAgent() override;
    Animation* doorClips() override;
    GameObject* doorRayOrigin() override;
    int doorMask() override;
    void doorMusicRule() override;
    void doorShutLater(GameObject* door, const std::string& closeClip) override;
};

}  // namespace hh::game
