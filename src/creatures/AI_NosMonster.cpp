/*
 * Steers the monster through flags from which movement and animation are worked out anew each
 * frame. FollowPlayer is the remembered chase and lostTarget the standing look after it, while
 * isRoar, GetHurt and EatPlayer hold the monster in place. SwitchAnima zeroes StateTime on
 * entering a state, and endPlayedStates compares it with the state's length to release a roar or a
 * hit. Awake has to come first, since it finds the agent and the animator and builds the list of
 * state names.
 */
#include "creatures/AI_NosMonster.h"

#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/PlayerManager.h"

namespace hh::game {

// AI, Animator, Player and AnimaName are not listed; Awake fills them.
HH_REFLECT(AI_NosMonster) {
    HH_FIELD(ReStartPos);
    HH_FIELD(NosLookat);
    HH_FIELD(NosPos);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(GameControll);
    HH_FIELD(PlayerManager);
    HH_FIELD(CurrentStata);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(All_SearchPos);
    HH_FIELD(Roar);
    HH_FIELD(GetHurtS);
    HH_FIELD(FollowPlayer);
    HH_FIELD(SeePlayer);
    HH_FIELD(isRoar);
    HH_FIELD(GetHurt);
    HH_FIELD(HearObj);
    HH_FIELD(HurtType);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(EatPlayer);
    HH_FIELD(lostTarget);
    HH_FIELD(NoSeeWhenHuting);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(SearchTime);
    HH_FIELD(WalkSpeed);
    HH_FIELD(RunSpeed);
    HH_FIELD(TargerPos);
    HH_FIELD(StateTime);
    HH_OP(HutingPlayer);
    HH_OP(SwitchAnima);
    HH_OP(ResetAllDate);
    HH_OP(NextNavPos);
}

namespace {

// The noise marker it runs to, the same one the main hunter is sent to.
constexpr const char* kNoiseMarker = "VethraHear";
// Stands for "no distance measured". It has to stay above the 4 m eating range, or eat could fire
// without a chase.
constexpr float kFarAway = 100;
constexpr float kCrossFade = 0.1f;

const char* stateName(NosStata s) {
    switch (s) {
        case NosStata::Idle: return "Idle";
        case NosStata::Walk: return "Walk";
        case NosStata::Run: return "Run";
        case NosStata::BitePlayer: return "BitePlayer";
        case NosStata::Dead: return "Dead";
        case NosStata::Roar: return "Roar";
        case NosStata::GetHit1: return "GetHit1";
        case NosStata::GetHit2: return "GetHit2";
    }
    return "";
}

void enable(NavMeshAgent* agent, bool on) {
    if (agent) agent->setEnabled(on);
}

}  // namespace

void AI_NosMonster::Awake() {
    AI = GetComponent<NavMeshAgent>();
    if (Transform* body = transform().Find("NosMonster")) Animator = body->gameObject().GetComponent<hh::Animator>();
    Player = scene().Find("Player");
    AnimaName.clear();
    // The index equals the enum value, which SwitchAnima relies on. GetHit2 must stay the last
    // member: one added behind it would get no name here and no cross-fade.
    for (int i = 0; i <= int(NosStata::GetHit2); ++i) AnimaName.push_back(stateName(NosStata(i)));
}

void AI_NosMonster::Start() {
    // The player is switched off while waking in bed, where a lookup by name does not find them.
    if (!Player && PlayerManager) Player = &PlayerManager->gameObject();
    NextNavPos();
    // In front of :: the compiler looks only for types and namespaces, so Tavik_Helper means the
    // class here although a field bears the same name.
    WalkSpeed = Tavik_Helper::GetEnemyNormalWalkSpeed();
    RunSpeed = Tavik_Helper::GetEnemySpeed();
}

void AI_NosMonster::Update() { HutingPlayer(); }

void AI_NosMonster::NextNavPos() {
    if (All_SearchPos.empty()) return;
    const int i = Tavik_Helper::RanI(0, int(All_SearchPos.size()));
    if (GameObject* p = All_SearchPos[size_t(i)].get()) TargerPos = p->transform().position();
    // A disabled agent gets no destination now, but TargerPos is kept and move hands it over once
    // the agent is on again.
    if (NavMeshAgent* agent = AI.get(); agent && agent->enabled()) agent->SetDestination(TargerPos);
}

bool AI_NosMonster::playerDead() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    return pm && pm->Die;
}

// ---- every frame ----

void AI_NosMonster::HutingPlayer() {
    const float dt = Time::deltaTime();
    // Eating is decided first, on the distance move stored a frame earlier. The later steps then
    // see EatPlayer and choose the bite animation in this same frame.
    eat();
    turnToPlayer(dt);
    chaseBookkeeping(dt);
    move();
    chooseAnimation(dt);
    endPlayedStates();
}

void AI_NosMonster::eat() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || pm->Die || pm->PlayerOnFallAnima || pm->UseWindow) return;
    // A hit reaction holds off the meal, a roar does not: a player already within 4 m can be eaten
    // in the frame after the sighting.
    if (!(DistanceForPlayer < kEatDistance) || !SeePlayer || GetHurt) return;
    pm->SetPlayerLookpos(0, 0);
    EatPlayer = true;
    enable(AI.get(), false);  // it is put in front of the player, not walked there
    if (GameObject* at = NosPos.get()) transform().setPosition(at->transform().position());
    if (GameObject* face = NosLookat.get()) {
        Vector3 look = face->transform().position() - transform().position();
        // Only the level direction counts, so the body stays upright. The length test below avoids
        // normalizing a zero vector when both points lie above each other.
        look.y = 0;
        if (look.sqrMagnitude() > 1e-12f) transform().setRotation(Quaternion::LookRotation(look.normalized()));
    }
    // Die keeps this method from running again, while EatPlayer stays set until ResetAllDate and
    // holds the pose.
    pm->Die = true;
    if (hh::game::GameControll* gc = GameControll.get()) gc->LookatNos = true;
}

void AI_NosMonster::turnToPlayer(float) {
    GameObject* player = Player.get();
    // The agent is off during a roar, so the turn has to be made here. chaseBookkeeping sets
    // isRoar later in the frame, so turning starts one frame after the sighting.
    if (isRoar && player) Tavik_Helper::FaceTarget(&player->transform(), &transform());
}

void AI_NosMonster::chaseBookkeeping(float dt) {
    if (SeePlayer) {
        lostTarget = false;
        NoSeeWhenHutingTime = 0;
        // A player seen again while the chase still runs causes no new roar; one seen after it was
        // given up does.
        if (!FollowPlayer) {
            isRoar = true;
            FollowPlayer = true;
        }
        // The sighting outdates the noise. Without this it could run back to the old spot once the
        // chase is over.
        if (GameObject* marker = scene().Find(kNoiseMarker)) scene().Destroy(marker);
        HearObj = false;
        return;
    }
    if (FollowPlayer) {
        NoSeeWhenHutingTime += dt;
        if (NoSeeWhenHutingTime > kLoseChase) {
            FollowPlayer = false;
            lostTarget = true;
            NoSeeWhenHuting = false;
        }
    }
    // In the frame the chase times out the time is counted here a second time.
    if (lostTarget) {
        NoSeeWhenHutingTime += dt;
        // At 0.5 s a frame the chase ends at 8.5 s, which the second count makes 9.0 s. The look
        // then ends at 12.5 s on the timer, 12 s after the last sight.
        if (NoSeeWhenHutingTime > kLoseLook) {
            lostTarget = false;
            NoSeeWhenHutingTime = 0;
            SearchTime = 0;
            NextNavPos();
        }
    }
}

void AI_NosMonster::move() {
    GameObject* player = Player.get();
    // Measured only during a chase with an active player. Otherwise 100 m is stored, so an old
    // short distance cannot start a meal in a later frame.
    DistanceForPlayer = FollowPlayer && player && player->activeInHierarchy() && !EatPlayer
                            ? (player->transform().position() - transform().position()).magnitude()
                            : kFarAway;
    NavMeshAgent* agent = AI.get();
    if (playerDead() || isRoar || GetHurt || EatPlayer) {
        enable(agent, false);
        return;
    }
    enable(agent, true);
    if (!agent) return;
    if (FollowPlayer || SeePlayer) {
        HearObj = false;
        const hh::game::PlayerManager* pm = PlayerManager.get();
        // A hidden player is not approached directly: the goal becomes the PlayerLastPos object.
        GameObject* goal = pm && pm->PlayerHide ? PlayerLastPos.get() : player;
        agent->speed = RunSpeed;
        if (goal) agent->SetDestination(goal->transform().position());
    } else if (HearObj) {
        // Tested before lostTarget, so a noise ends the standing look early and the monster runs
        // to it.
        agent->speed = RunSpeed;
        if (GameObject* marker = scene().Find(kNoiseMarker)) agent->SetDestination(marker->transform().position());
    } else if (!lostTarget) {
        agent->speed = WalkSpeed;
        agent->SetDestination(TargerPos);
    } else {
        enable(agent, false);
    }
}

void AI_NosMonster::chooseAnimation(float dt) {
    const NavMeshAgent* agent = AI.get();
    // A missing or disabled agent counts as standing, so the look after a lost chase shows Idle.
    const bool still = !agent || !agent->enabled() || agent->velocity().sqrMagnitude() < 1e-10f;
    if (EatPlayer) {
        SwitchAnima(NosStata::BitePlayer);
    } else if (GetHurt) {
        // A hit outranks a roar but leaves isRoar set. The roar therefore starts over, sound
        // included, when the hit reaction ends.
        SwitchAnima(HurtType != 0 ? NosStata::GetHit2 : NosStata::GetHit1);
    } else if (isRoar) {
        SwitchAnima(NosStata::Roar);
    } else if (still) {
        SwitchAnima(NosStata::Idle);
        // Any state other than Idle zeroes this at the end of the method, so the 8 s must be spent
        // idling without a break.
        SearchTime += dt;
        if (SearchTime > kSearchWait) NextNavPos();
        StateTime += dt;
        return;
    } else {
        SwitchAnima(FollowPlayer ? NosStata::Run : NosStata::Walk);
    }
    SearchTime = 0;
    StateTime += dt;
}

void AI_NosMonster::SwitchAnima(NosStata num) {
    // Called every frame with the wanted state, so a repeat must do nothing: StateTime would
    // otherwise never grow and a roar would never end.
    if (num == CurrentStata) return;
    if (num == NosStata::Roar && Roar)
        if (auto* voice = GetComponent<AudioSource>()) voice->PlayOneShot(Roar);
    CurrentStata = num;
    StateTime = 0;
    const size_t i = size_t(num);
    if (hh::Animator* a = Animator.get(); a && i < AnimaName.size()) a->CrossFade(AnimaName[i], kCrossFade);
}

float AI_NosMonster::stateLength(NosStata s) const {
    hh::Animator* a = Animator.get();
    AnimationState* state = a ? a->state(stateName(s)) : nullptr;
    const float length = state ? state->length() : 0;
    // A length of zero would end a roar or hit in the frame it began, so the fallback covers a
    // missing animator, a missing state and an empty one alike.
    return length > 0 ? length : kStateFallback;
}

// Nothing else ends these states: without this one sighting or one shot would hold it for good.
void AI_NosMonster::endPlayedStates() {
    // StateTime already includes the current frame: a 2 s roar at 0.5 s a frame ends in its fourth
    // frame.
    if (StateTime < stateLength(CurrentStata)) return;
    if (CurrentStata == NosStata::Roar) isRoar = false;
    if (CurrentStata == NosStata::GetHit1 || CurrentStata == NosStata::GetHit2) GetHurt = false;
}

// ---- the day reset ----

void AI_NosMonster::ResetAllDate() {
    // eat runs before move measures again, so the distance of the day before must not remain.
    DistanceForPlayer = kFarAway;
    SeePlayer = false;
    NavMeshAgent* agent = AI.get();
    enable(agent, false);
    if (GameObject* home = ReStartPos.get()) transform().setPosition(home->transform().position());
    FollowPlayer = lostTarget = NoSeeWhenHuting = HearObj = false;
    SearchTime = 0;
    // A roar, a hit or a meal of the day before must not hold it standing.
    isRoar = GetHurt = EatPlayer = false;
    NoSeeWhenHutingTime = 0;
    // Has to come after the move to the restart point and before NextNavPos, which gives a
    // destination only to an enabled agent.
    enable(agent, true);
    NextNavPos();
}

}  // namespace hh::game
