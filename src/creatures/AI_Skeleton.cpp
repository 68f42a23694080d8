/*
 * Walks a nav agent between search points, chases a seen player and, when near enough, plays a
 * timed curse followed by a long cooldown. Update decides: HutingPlayer keeps the chase flags and
 * AttractPlayer starts the curse. FixedUpdate carries it out: Movement turns the flags into a
 * destination and speed, and also writes the DistanceForPlayer that AttractPlayer reads.
 * Attractable ties them together, as chase and curse both need it true.
 */
#include "creatures/AI_Skeleton.h"

#include "creatures/CreatureMoves.h"
#include "flow/ClipValue.h"
#include "flow/GameControll.h"

#include "flow/AudioManager.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_Skeleton) {
    HH_FIELD(PickUp);
    HH_FIELD(GameControll);
    HH_FIELD(ItemsManager);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(AI);
    HH_FIELD(ItemManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(Animation_Ani);
    HH_FIELD(GreenBloom);
    HH_FIELD(Player);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(FollowPoint);
    HH_FIELD(AttrackEffect);
    HH_FIELD(FootstepSounds);
    HH_FIELD(FootSounds);
    HH_FIELD(AllSearchPos);
    HH_FIELD(Target);
    HH_FIELD(HideArea);
    HH_FIELD(IsMoving);
    HH_FIELD(FacePlayer);
    HH_FIELD(HitPlayer);
    HH_FIELD(NoSeeWhenHuting);
    HH_FIELD(SeePlayer);
    HH_FIELD(FollowPlayer);
    HH_FIELD(lostTarget);
    HH_FIELD(Attracting);
    HH_FIELD(Attractable);
    HH_FIELD(SearchTime);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(WalkAnimaSpeed);
    HH_FIELD(WalkSpeed);
    HH_FIELD(RunSpeed);
    HH_FIELD(RunAnimaSpeed);
    HH_FIELD(AttractTime);
    HH_FIELD(AttractingTime);
    HH_OP(NextSearchPos);
    HH_OP(ResetData);
    HH_OP(PlayFootstepSounds);
}

void AI_Skeleton::Start() {
    // Without this the skeleton would ignore each sighting, since the field starts out false.
    Attractable = true;
    WalkSpeed = hh::game::Tavik_Helper::GetEnemyNormalWalkSpeed();
    RunSpeed = kRunSpeed;
    if (NavMeshAgent* agent = AI.get()) agent->setEnabled(true);
    NextSearchPos();
}

void AI_Skeleton::Update() {
    HutingPlayer();
    AttractPlayer();
}

void AI_Skeleton::FixedUpdate() {
    Movement();
    FaceTarget();
    // The count starts together with the curse. Of the 30 s the curse itself takes 1, so about 29
    // remain once it walks again.
    if (!Attractable) {
        AttractingTime -= Time::deltaTime();
        if (AttractingTime < 0) Attractable = true;
    }
}

// Clears the chase but not SeePlayer, which belongs to the eye. A player still in view is
// therefore taken up again at the next HutingPlayer, unless the cooldown runs.
void AI_Skeleton::NextSearchPos() {
    FacePlayer = HitPlayer = FollowPlayer = lostTarget = NoSeeWhenHuting = false;
    SearchTime = 0;
    creatures::PickSearchPoint(AllSearchPos, Target);
}

void AI_Skeleton::ResetData() {
    Attracting = false;
    Attractable = true;
    AttractingTime = 0;
    NextSearchPos();
}

// ---- every frame ----

void AI_Skeleton::HutingPlayer() {
    if (!Attractable) return;  // through the cooldown a sighting counts for nothing
    // No method of this class sets FollowPlayer or lostTarget to true; the chase begins and is
    // lost inside this call. Between 8 and 10 s without sight, Movement gives no new destination.
    switch (creatures::TrackSight(SeePlayer, FollowPlayer, lostTarget, NoSeeWhenHutingTime, Time::deltaTime(),
                                  kLoseChase, kGiveUp)) {
    case creatures::Sight::Found:
        if (const hh::game::AudioManager* clips = AudioManager.get())
            creatures::PlayRandom(GetComponent<AudioSource>(), clips->SkeletonFindPlayerSounds);
        break;
    case creatures::Sight::GaveUp:
        SearchTime = 0;
        NextSearchPos();
        break;
    case creatures::Sight::Nothing:
        break;
    }
}

void AI_Skeleton::AttractPlayer() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    // No curse on a dead player or one using a window.
    if (!pm || pm->Die || pm->UseWindow) return;
    if (!(DistanceForPlayer < kCurseDistance) || !SeePlayer || Attracting || !Attractable) return;
    lostTarget = false;
    // These flags are set before the routine starts, so the next Update cannot begin a second
    // curse. Attractable being false also takes Movement out of its chase branch, which is what
    // lets the standstill branch apply.
    Attracting = true;
    FacePlayer = true;
    AttractingTime = kCooldown;
    Attractable = false;
    StartCoroutine(Attract());
}

// Each effect is optional, and a missing one does not shorten the timing.
Routine AI_Skeleton::Attract() {
    if (GameObject* burst = AttrackEffect.get()) {
        burst->SetActive(true);
        if (auto* a = burst->GetComponent<Animation>()) a->Play();
        if (auto* s = burst->GetComponent<AudioSource>()) s->Play();
    }
    co_await Seconds(kCurseStep);
    if (Animation* green = GreenBloom.get()) green->Play("BloodShow");
    co_await Seconds(kCurseStep);
    Attracting = false;
    // Ends the turning to the player as well, by clearing FacePlayer, and gives Movement a fresh
    // point for the cooldown.
    NextSearchPos();
}

// ---- every physics step ----

void AI_Skeleton::Movement() {
    NavMeshAgent* agent = AI.get();
    // Has to stay below kCurseDistance: stopping 2.5 m from the player leaves it inside the 3.5 m
    // at which the curse starts.
    if (agent) agent->stoppingDistance = kStopDistance;
    const GameObject* player = Player.get();
    // A missing or inactive player counts as 100 away, far outside the curse's reach.
    DistanceForPlayer = player && player->activeInHierarchy()
                            ? Vector3::Distance(transform().position(), player->transform().position())
                            : 100;
    const bool standing = creatures::Standing(agent);
    Animator* body = Animation_Ani.get();
    if (standing) {
        SearchTime += Time::deltaTime();
        // Applies in each state. A skeleton that stands for 5 s after losing the player walks on
        // then, without waiting for the 10 s of giving up.
        if (SearchTime > kSearchWait) NextSearchPos();
        IsMoving = false;
    } else {
        IsMoving = true;
        SearchTime = 0;
    }
    if (body) body->SetBool("Walk", IsMoving);

    const hh::game::PlayerManager* pm = PlayerManager.get();
    if (!agent || !agent->enabled() || (pm && pm->Die)) return;
    // The order matters: chase first, then the standstill of the curse, then the walk. With
    // lostTarget set none applies, and the agent keeps its last destination and speed.
    if ((FollowPlayer || SeePlayer) && Attractable) {
        if (player) agent->SetDestination(player->transform().position());
        agent->speed = RunSpeed;
    } else if (Attracting) {
        agent->speed = 0;
    } else if (!lostTarget) {
        agent->SetDestination(Target);
        agent->speed = WalkSpeed;
    }
}

void AI_Skeleton::FaceTarget() {
    // AttractPlayer sets the flag and NextSearchPos clears it, so the turning lasts as long as the
    // curse.
    if (!FacePlayer) return;
    if (GameObject* point = FollowPoint.get()) hh::game::Tavik_Helper::FaceTarget(&point->transform(), &transform());
}

void AI_Skeleton::PlayFootstepSounds() {
    creatures::PlayRandom(FootstepSounds.get(), FootSounds);
}

}  // namespace hh::game
