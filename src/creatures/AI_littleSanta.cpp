/*
 * Walks between search points, chases a seen player, bites once per cooldown, and can be shot down
 * for a while before getting up again. Update decides on chase and bite, FixedUpdate moves, turns
 * and runs the timers. Two flags hold the knocked-down state: ShootByGun sets both, Die ends when
 * the lying time is over, and Die2 ends when StandUp has finished. While either is set, neither
 * chase, bite nor movement runs.
 */
#include "creatures/AI_littleSanta.h"

#include "creatures/CreatureMoves.h"
#include "flow/AudioManager.h"
#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraShaker.h"
#include "player/ItemsManager.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_littleSanta) {
    HH_FIELD(RestartPos);
    HH_FIELD(DieText);
    HH_FIELD(Eye);
    HH_FIELD(Shake);
    HH_FIELD(GameControll);
    HH_FIELD(ItemsManager);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(AI);
    HH_FIELD(ItemManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(Animation_Ani);
    HH_FIELD(AnimaControll);
    HH_FIELD(Player);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(FollowPoint);
    HH_FIELD(AllSearchPos);
    HH_FIELD(AllSounds);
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
    HH_FIELD(Die);
    HH_FIELD(Die2);
    HH_FIELD(SearchTime);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(WalkAnimaSpeed);
    HH_FIELD(WalkSpeed);
    HH_FIELD(RunSpeed);
    HH_FIELD(RunAnimaSpeed);
    HH_FIELD(DieTime);
    HH_FIELD(AttractTime);
    HH_FIELD(AttractingTime);
    HH_OP(NextSearchPos);
    HH_OP(ShootByGun);
    HH_OP(ResetData);
}

namespace {

// The animator's bools that pose() switches between. A pose missing here would leave all of them
// false.
constexpr const char* kPoses[] = {"StandUp", "FallDown", "Bite", "Idle", "Run"};

// Takes null, so callers can pass a component lookup straight in.
void enable(Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

void AI_littleSanta::Start() {
    DistanceForPlayer = 100;
    if (GameObject* eye = Eye.get()) eye->SetActive(true);
    enable(AI.get(), true);
    Die = Die2 = false;
    Attractable = true;
    WalkSpeed = kWalkSpeed;
    RunSpeed = kRunSpeed;
    setCollider(true);
    if (GameObject* holder = AnimaControll.get()) enable(holder->GetComponent<Animator>(), true);
    NextSearchPos();
}

// Die2 is tested as well because Die is already false while he is getting up.
void AI_littleSanta::Update() {
    if (Die || Die2) return;
    HutingPlayer();
    BitePlayer();
}

void AI_littleSanta::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (!Die && !Die2) {
        Movement();
        FaceTarget();
    }
    // Runs outside the test for being down, so time spent on the floor counts towards the bite's
    // cooldown.
    if (!Attractable) {
        AttractingTime -= dt;
        if (AttractingTime < 0) Attractable = true;
    }
    if (!Die) return;
    DieTime += dt;
    if (DieTime > kLieTime) {
        DieTime = 0;
        // Cleared before the routine starts, so the next step does not start it again. Die2 is
        // still set and keeps him from moving off while he rises.
        Die = false;
        setCollider(true);
        StartCoroutine(StandUp());
    }
}

// Clears the knocked-down flags too, but does not switch the agent or the collider back on; a
// caller that ends a knock-down has to do that itself.
void AI_littleSanta::NextSearchPos() {
    FacePlayer = HitPlayer = FollowPlayer = lostTarget = NoSeeWhenHuting = false;
    Die = Die2 = false;
    SearchTime = DieTime = 0;
    creatures::PickSearchPoint(AllSearchPos, Target);
}

void AI_littleSanta::ResetData() {
    NavMeshAgent* agent = AI.get();
    // The agent is off during the move because an active one steers the position itself. Without a
    // RestartPos he starts again from where he is.
    enable(agent, false);
    if (GameObject* home = RestartPos.get()) transform().setPosition(home->transform().position());
    setCollider(true);
    enable(agent, true);
    Attracting = Die = Die2 = false;
    AttractingTime = 0;
    Attractable = true;
    NextSearchPos();
}

// ---- every frame ----

void AI_littleSanta::HutingPlayer() {
    if (!Attractable) return;  // through the cooldown a sighting counts for nothing
    // The chase flags are kept inside this call; this class itself only clears them. A found
    // player gets a sound, giving up gets a new search point.
    switch (creatures::TrackSight(SeePlayer, FollowPlayer, lostTarget, NoSeeWhenHutingTime, Time::deltaTime(),
                                  kLoseChase, kGiveUp)) {
    case creatures::Sight::Found:
        playSound(kFoundSound);
        break;
    case creatures::Sight::GaveUp:
        SearchTime = 0;
        NextSearchPos();
        break;
    case creatures::Sight::Nothing:
        break;
    }
}

void AI_littleSanta::BitePlayer() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || pm->Die || pm->UseWindow) return;
    // The distance comes from the last physics step. Being near is not enough: the player must be
    // in sight, with no bite under way and the cooldown over.
    if (!(DistanceForPlayer < kBiteDistance) || !SeePlayer || Attracting || !Attractable) return;
    lostTarget = false;
    Attracting = true;
    FacePlayer = true;
    AttractingTime = kCooldown;
    // Set together with Attracting before the routine starts, so one approach gives one bite.
    Attractable = false;
    StartCoroutine(Bite());
}

Routine AI_littleSanta::Bite() {
    pose("Bite");
    playSound(kBiteSound);
    if (hh::game::ItemsManager* items = ItemsManager.get()) items->DropItem(items->HandItem());
    if (CameraShaker* shake = Shake.get()) shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, kShakeFade, kShakeFade);
    Attracting = false;
    // Comes before the wait, so he already heads for a search point while the closing sound is
    // still to come. Attractable stays false, which keeps him from turning straight back to the
    // player.
    NextSearchPos();
    co_await Seconds(kAfterBite);
    playSound(kAfterBiteSound);
}

// ---- every physics step ----

void AI_littleSanta::Movement() {
    NavMeshAgent* agent = AI.get();
    const GameObject* player = Player.get();
    // An inactive player gets the same distance as a missing one, so no bite can start from an old
    // position.
    DistanceForPlayer = player && player->activeInHierarchy()
                            ? Vector3::Distance(transform().position(), player->transform().position())
                            : 100;
    if (creatures::Standing(agent)) {
        SearchTime += Time::deltaTime();
        if (SearchTime > kSearchWait) NextSearchPos();
        IsMoving = false;
        // Set again on each step, so this or "Run" replaces another pose as soon as Movement runs.
        // "FallDown" and "StandUp" last because Movement is skipped while he is down.
        pose("Idle");
    } else {
        IsMoving = true;
        SearchTime = 0;
        pose("Run");
    }

    const hh::game::PlayerManager* pm = PlayerManager.get();
    // With the player dead no new orders are given; the idle or run pose above is still kept up to
    // date.
    if (!agent || !agent->enabled() || (pm && pm->Die)) return;
    // Through the cooldown a seen player fails this test, and he walks to Target at walking speed
    // instead.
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

void AI_littleSanta::FaceTarget() {
    if (!FacePlayer) return;
    if (GameObject* point = FollowPoint.get()) hh::game::Tavik_Helper::FaceTarget(&point->transform(), &transform());
}

// ---- knocked down ----

void AI_littleSanta::ShootByGun() {
    // A hit while he lies there changes nothing: the text is not shown twice and the lying time is
    // not extended.
    if (Die) return;
    if (GameObject* text = DieText.get()) StartCoroutine(hh::game::Tavik_Helper::RagTextShow(text));
    // The agent goes off to stop him on the spot, and the collider below goes off for as long as
    // he lies. FixedUpdate brings the collider back, StandUp the agent.
    enable(AI.get(), false);
    if (auto* voice = GetComponent<AudioSource>()) voice->Stop();
    setCollider(false);
    pose("FallDown");
    Die = Die2 = true;
    DieTime = 0;
}

Routine AI_littleSanta::StandUp() {
    playSound(kAfterBiteSound);
    pose("StandUp");
    // Agent and Die2 wait for this, so the rising pose plays out before he can walk, chase or
    // bite.
    co_await Seconds(kStandUpTime);
    Die2 = false;
    enable(AI.get(), true);
    NextSearchPos();
}

// ---- helpers ----

void AI_littleSanta::pose(const std::string& which) {
    Animator* body = Animation_Ani.get();
    if (!body) return;
    // Sets one bool and clears the others in a single pass, so two poses are not on at once.
    for (const char* p : kPoses) body->SetBool(p, which == p);
}

void AI_littleSanta::setCollider(bool on) {
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(on);
}

void AI_littleSanta::playSound(int index) {
    // An index beyond the list plays nothing, so a shorter list of sounds only makes him quieter.
    if (index >= 0 && size_t(index) < AllSounds.size())
        creatures::PlayOnce(GetComponent<AudioSource>(), AllSounds[size_t(index)]);
}

}  // namespace hh::game
