// The little santa: a small biter let out of the present box of the first
// floor (its opening clip calls `AnimationEvents.StartStantaAI`, which
// switches this component on). It runs between its search points and at a
// player its eye (`All_CamSeePlayer` with `isStanta`) sees, and within 2 m
// bites: the player drops what he holds and the view shakes; then for 30 s
// it ignores the player. A shotgun shot knocks it down: it lies 30 s, gets
// up and acts again 1.5 s after that.
//
// Every frame and physics step its AI runs only while it is neither lying
// (`Die`) nor getting up (`Die2`); the cooldown runs regardless.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animator;
class AudioSource;
class CameraShaker;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class AudioManager;
class GameControll;
class ItemsManager;
class PlayerManager;
class Tavik_Helper;

class AI_littleSanta : public Component {
    HH_COMPONENT(AI_littleSanta)
public:
    /// Within this distance a seen player is bitten. [Units: m]
    static constexpr float kBiteDistance = 2;
    /// After a bite it ignores the player this long. [Units: s]
    static constexpr float kCooldown = 30;
    /// Shot, it lies this long, then takes this long to get up. [Units: s]
    static constexpr float kLieTime = 30, kStandUpTime = 1.5f;
    /// The snarl after the bite comes this long after it. [Units: s]
    static constexpr float kAfterBite = 1;
    static constexpr float kSearchWait = 5, kLoseChase = 8, kGiveUp = 10;
    /// [Units: m/s]
    static constexpr float kWalkSpeed = 2, kRunSpeed = 10;
    /// The shake of the bite.
    static constexpr float kShakeMagnitude = 8, kShakeRoughness = 8, kShakeFade = 0.5f;
    /// Entries of `AllSounds`.
    static constexpr int kFoundSound = 0, kBiteSound = 1, kAfterBiteSound = 2;

    // ---- scene references ----
    /// Where the day reset puts it.
    Ref<GameObject> RestartPos;
    /// The message shown when it is shot.
    Ref<GameObject> DieText;
    /// Its eye, shown when it starts.
    Ref<GameObject> Eye;
    Ref<CameraShaker> Shake;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<NavMeshAgent> AI;
    Ref<hh::game::ItemsManager> ItemManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Bools "StandUp", "FallDown", "Bite", "Idle", "Run": setting one clears the others.
    Ref<Animator> Animation_Ani;
    /// The object holding the animator.
    Ref<GameObject> AnimaControll;
    Ref<GameObject> Player, PlayerLastPos, FollowPoint;
    std::vector<Ref<GameObject>> AllSearchPos;
    /// 0 found the player, 1 bite, 2 after the bite and standing up.
    std::vector<AudioClipRef> AllSounds;
    Vector3 Target;

    // ---- state ----
    bool HideArea = false, IsMoving = false, FacePlayer = false, HitPlayer = false, NoSeeWhenHuting = false;
    bool SeePlayer = false, FollowPlayer = false, lostTarget = false, Attracting = false, Attractable = false;
    /// Lying after a shot.
    bool Die = false;
    /// Down or getting up: set with `Die`, cleared 1.5 s after it stood up.
    bool Die2 = false;
    /// [Units: s]
    float SearchTime = 0, NoSeeWhenHutingTime = 0, DieTime = 0, AttractTime = 0, AttractingTime = 0;
    /// [Units: m]
    float DistanceForPlayer = 100;
    /// [Units: m/s]
    float WalkSpeed = 0, RunSpeed = 0;
    float WalkAnimaSpeed = 0, RunAnimaSpeed = 0;

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- behaviour ----
    void NextSearchPos();
    void HutingPlayer();
    void BitePlayer();
    Routine Bite();
    void Movement();
    void FaceTarget();
    /// Knocked down by the shotgun.
    void ShootByGun();
    Routine StandUp();
    /// The day reset: back to its start, on its feet, no cooldown.
    void ResetData();

private:
    /// Sets one of its animator's bools and clears the other four.
    void pose(const std::string& which);
    void setCollider(bool on);
    void playSound(int index);
};

}  // namespace hh::game
