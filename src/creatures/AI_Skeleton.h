// The skeleton: a slow walker of the backyard and the cellar stairs. It walks
// between its search points, runs at a player its eye (`All_CamSeePlayer`
// with `isSkeleton`) sees, gives up 8 s after losing sight and walks on 10 s
// after the last sight. Within 3.5 m of a seen player it curses him once: a
// burst of green, the green blood over the view half a second later; then
// for 30 s it ignores the player and walks its points.
//
// Every frame: chase, then the curse. Every physics step: movement, turning
// to the player while it curses, and the cooldown.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class AudioManager;
class GameControll;
class ItemsManager;
class PickUp;
class PlayerManager;
class Tavik_Helper;

class AI_Skeleton : public Component {
    HH_COMPONENT(AI_Skeleton)
public:
    /// Within this distance a seen player is cursed. [Units: m]
    static constexpr float kCurseDistance = 3.5f;
    /// After a curse it ignores the player this long. [Units: s]
    static constexpr float kCooldown = 30;
    /// The two halves of the curse: the burst, then the green over the view. [Units: s]
    static constexpr float kCurseStep = 0.5f;
    /// It stops this far from what it walks to. [Units: m]
    static constexpr float kStopDistance = 2.5f;
    /// Standing this long at a point sends it on. [Units: s]
    static constexpr float kSearchWait = 5;
    /// A chase without sight runs this long; it walks on this long after the last sight. [Units: s]
    static constexpr float kLoseChase = 8, kGiveUp = 10;
    /// [Units: m/s]
    static constexpr float kRunSpeed = 4;

    // ---- scene references ----
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<NavMeshAgent> AI;
    Ref<hh::game::ItemsManager> ItemManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Its animator: bool "Walk".
    Ref<Animator> Animation_Ani;
    /// The green over the player's view, clip "BloodShow".
    Ref<Animation> GreenBloom;
    Ref<GameObject> Player, PlayerLastPos;
    /// The point it turns to while it curses.
    Ref<GameObject> FollowPoint;
    /// The burst of the curse, with its sound.
    Ref<GameObject> AttrackEffect;
    Ref<AudioSource> FootstepSounds;
    std::vector<AudioClipRef> FootSounds;
    std::vector<Ref<GameObject>> AllSearchPos;
    Vector3 Target;

    // ---- state ----
    bool HideArea = false, IsMoving = false, FacePlayer = false, HitPlayer = false, NoSeeWhenHuting = false;
    bool SeePlayer = false, FollowPlayer = false, lostTarget = false;
    /// The curse is under way.
    bool Attracting = false;
    /// It may curse; false through the cooldown.
    bool Attractable = false;
    /// [Units: s]
    float SearchTime = 0, NoSeeWhenHutingTime = 0, AttractTime = 0, AttractingTime = 0;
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
    void AttractPlayer();
    Routine Attract();
    void Movement();
    void FaceTarget();
    /// The day reset: no curse under way, the cooldown over, a new point.
    void ResetData();
    /// Its walk's footfall, called by the walk's clip events.
    void PlayFootstepSounds();
};

}  // namespace hh::game
