/*
 * Runs the baby's life frame by frame, with member flags carrying the results from one step to the
 * next. DoorOpen writes SeeDoor before Movement reads it in the same frame, while the distance
 * that Movement measures serves BitePlayer in the next one. HutingPlayer turns sight into a chase
 * that outlasts short gaps; SeePlayer is only cleared in this code, so a sighting has to come from
 * elsewhere. NextSearchPos is the common reset after a bite or a long wait, and Die ends
 * everything but the report to the escapes.
 */
#include "creatures/AI_Baby.h"

#include "creatures/CreatureMoves.h"

#include "escape/EscapeManager.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "hunters/HunterDoors.h"
#include "platform/anim/Animation.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_Baby) {
    HH_FIELD(EscapeManager);
    HH_FIELD(GameControll);
    HH_FIELD(ItemsManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(AudioManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(AI);
    HH_FIELD(Ani);
    HH_FIELD(Breth);
    HH_FIELD(OssyneHead);
    HH_FIELD(EatSounds);
    HH_FIELD(MeatOnPlate);
    HH_FIELD(PlateCollier);
    HH_FIELD(Bell);
    HH_FIELD(DoorRay);
    HH_FIELD(Player);
    HH_FIELD(HeadLook);
    HH_FIELD(AllSearchPos);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(DistanceForTarget);
    HH_FIELD(OpenDoorTime);
    HH_FIELD(SearchTime);
    HH_FIELD(NoSeeWhenHuting);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(HitPlayer);
    HH_FIELD(EatTime);
    HH_FIELD(lostTarget);
    HH_FIELD(FollowPlayer);
    HH_FIELD(SeePlayer);
    HH_FIELD(SeeDoor);
    HH_FIELD(Stuning);
    HH_FIELD(Die);
    HH_FIELD(GonatoRingBell);
    HH_FIELD(Target);
    HH_OP(NextSearchPos);
    HH_OP(GoToPlate);
    HH_OP(DieByGun);
    HH_OP(DieByArrow);
    HH_OP(ResetDoorRay);
}

namespace {

void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void crossFade(const Ref<Animation>& anim, const char* clip) {
    if (Animation* a = anim.get()) a->CrossFade(clip);
}

Vector3 positionOf(const Ref<GameObject>& r, const Vector3& otherwise) {
    const GameObject* o = r.get();
    return o ? o->transform().position() : otherwise;
}

}  // namespace

void AI_Baby::Start() {
    // This speed lasts until Movement or DoorOpen assigns another; Movement sets 3 m/s as soon as
    // she heads for a search point.
    if (NavMeshAgent* agent = AI.get()) agent->speed = kStartSpeed;
    NextSearchPos();
}

void AI_Baby::Update() {
    if (Die) {
        // Inside the class the bare name EscapeManager means the field, so the type needs its
        // namespace in front.
        if (hh::game::EscapeManager* escape = EscapeManager.get()) escape->BabyDie = true;
        return;
    }
    // The bite is judged by the distance Movement stored a frame earlier. Its initial 100 m keeps
    // her from biting before Movement has measured once.
    if (!playerHoldsMeat() && !meatOnPlate()) BitePlayer();
    DoorOpen();
    Movement();
    HutingPlayer();
}

// Wipes the timers and chase flags before picking, so nothing of the last errand reaches the next.
// A SearchTime left at 10 s, for instance, would send her on again at her first stop. Die is not
// touched.
void AI_Baby::NextSearchPos() {
    GonatoRingBell = false;
    EatTime = OpenDoorTime = NoSeeWhenHutingTime = SearchTime = 0;
    FollowPlayer = SeePlayer = SeeDoor = Stuning = HitPlayer = NoSeeWhenHuting = lostTarget = false;
    headLook(false);
    // Cleared at the top and set again only for index 2, so the bell errand belongs to the point
    // just picked and not to an earlier one.
    if (creatures::PickSearchPoint(AllSearchPos, Target) == kBellIndex) GonatoRingBell = true;
}

// ---- every frame ----

void AI_Baby::BitePlayer() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || pm->Die || pm->PlayerOnFallAnima || pm->UseWindow) return;
    // The limit itself is outside: at 2.4 m she bites, at exactly 2.5 m she does not.
    if (!(DistanceForPlayer < kBiteDistance) || !SeePlayer || HitPlayer || Stuning) return;
    if (const hh::game::AudioManager* clips = AudioManager.get())
        creatures::PlayOnce(GetComponent<AudioSource>(), clips->BabyBite);
    HitPlayer = true;
    // A new point at once: her sight and the bite are cleared, so a second bite needs a new sighting.
    NextSearchPos();
    hh::game::Tavik_Helper::VethraHearing(Ref<GameObject>(&gameObject()));
    pm->StartCoroutine(pm->Falldown(true));
}

void AI_Baby::DoorOpen() {
    const GameObject* origin = DoorRay.get();
    const int mask = Tavik_Helper ? Tavik_Helper->Door_Mask : 0;
    RaycastHit hit;
    GameObject* door = nullptr;
    if (origin && Physics::Raycast(scene(), origin->transform().position(), origin->transform().forward(), hit,
                                   kDoorRay, mask))
        door = hit.gameObject();
    // The door is recognised by its object name, so renaming it in the scene means changing
    // kBackyardDoor too. A miss or any other object lets her move on.
    if (!door || door->name() != kBackyardDoor) {
        SeeDoor = false;
        return;
    }
    SeeDoor = true;
    NavMeshAgent* agent = AI.get();
    if (agent && !SeePlayer) agent->speed = 0;
    OpenDoorTime += Time::deltaTime();
    if (standing()) crossFade(Ani, "idle_6");
    // At 0.25 s a frame the fifth frame reaches 1.25 s and still waits; the sixth reaches 1.5 s
    // and opens.
    if (OpenDoorTime < kOpenDoorTime) return;
    PlayDoorClip(door, "HouseDoorOpen");
    // Gives back the speed zeroed above. SeeDoor stays true, so Movement holds her until the ray
    // no longer finds this door.
    if (agent) agent->speed = FollowPlayer ? kChaseSpeed : kSearchSpeed;
    crossFade(Ani, standing() ? "idle_6" : "walk_2");
    OpenDoorTime = 0;
}

void AI_Baby::Movement() {
    const float dt = Time::deltaTime();
    NavMeshAgent* agent = AI.get();
    // Holding meat is not enough: she must also be following him, otherwise the stop distance
    // stays 1 m.
    if (agent) agent->stoppingDistance = playerHoldsMeat() && FollowPlayer ? kBiteDistance : kStopDistance;
    const Vector3 at = transform().position();
    DistanceForPlayer = Player ? Vector3::Distance(at, Player->transform().position()) : 100;
    DistanceForTarget = Vector3::Distance(at, Target);

    if (standing()) {
        SearchTime += dt;
        // Has to come before the search wait below, because NextSearchPos clears the flag and the
        // bell would stay silent. Clearing it here makes one visit ring once.
        if (!SeeDoor && !SeePlayer && GonatoRingBell && DistanceForTarget < kArrive) {
            GonatoRingBell = false;
            if (Animation* bell = Bell.get()) bell->Play("backyardClock");
        }
        if (SearchTime > kSearchWait && !SeePlayer && !meatOnPlate()) NextSearchPos();
        if (meatOnPlate() && DistanceForTarget < kArrive) eat(dt);
        // The plate is asked again because eat may just have hidden the meat; she then changes to
        // idle in the same frame.
        crossFade(Ani, meatOnPlate() ? "eat" : "idle_6");
    } else {
        crossFade(Ani, "walk_2");
    }

    const hh::game::PlayerManager* pm = PlayerManager.get();
    if (!agent) return;
    // The reasons are tested anew each frame and the agent is enabled below once none is left, so
    // whoever clears a flag need not restart her.
    if ((pm && pm->Die) || SeeDoor || Stuning || HitPlayer) {
        agent->setEnabled(false);
        return;
    }
    agent->setEnabled(true);
    // Meat outranks the chase: she goes to the plate even with the player in sight. Index 5 needs
    // a list of at least six entries, and an empty entry makes her own position the destination.
    if (meatOnPlate()) {
        if (kPlateIndex < int(AllSearchPos.size())) agent->SetDestination(positionOf(AllSearchPos[kPlateIndex], at));
    } else if (FollowPlayer || SeePlayer) {
        if (Player) agent->SetDestination(Player->transform().position());
        agent->speed = kChaseSpeed;
    } else if (!lostTarget) {
        agent->SetDestination(Target);
        agent->speed = kSearchSpeed;
    } else {
        // Lost: she sits where she lost him until her search time runs out.
        agent->setEnabled(false);
    }
}

// Movement calls this only while she stands within 1.5 m of Target with the meat showing, so the
// way there does not count. At 0.5 s a frame the fourteenth call reaches 7.0 s and goes on eating;
// the fifteenth ends the meal.
void AI_Baby::eat(float dt) {
    EatTime += dt;
    show(EatSounds, true);
    if (EatTime <= kEatTime) return;
    show(EatSounds, false);
    if (hh::game::GameControll* gc = GameControll.get()) show(gc->BabyEye, true);
    EatTime = 0;
    // Hiding the meat is what ends the meal for the other methods: meatOnPlate turns false, so
    // bites and search waits are possible again.
    show(MeatOnPlate, false);
    if (BoxCollider* plate = PlateCollier.get()) plate->setEnabled(true);
}

// FollowPlayer survives gaps in sight of up to 5 s. If he reappears after 4 s the timer returns to
// zero and her voice stays quiet, since the chase never ended.
void AI_Baby::HutingPlayer() {
    if (SeePlayer) {
        GonatoRingBell = false;
        NoSeeWhenHutingTime = 0;
        headLook(true);
        const hh::game::PlayerManager* pm = PlayerManager.get();
        if (!FollowPlayer && !(pm && pm->Die)) {
            lostTarget = false;
            FollowPlayer = true;
            playVoice();
        }
        return;
    }
    if (!FollowPlayer) return;
    NoSeeWhenHutingTime += Time::deltaTime();
    if (NoSeeWhenHutingTime > kLoseChase) {
        lostTarget = true;
        FollowPlayer = false;
        headLook(false);
    }
}

void AI_Baby::GoToPlate() {
    SeePlayer = false;
    // Movement measures arrival against Target, while its meat branch sets only the agent's
    // destination. Without this line she could reach the plate and not count as being there.
    if (kPlateIndex < int(AllSearchPos.size())) Target = positionOf(AllSearchPos[kPlateIndex], Target);
    headLook(false);
}

// ---- death ----

void AI_Baby::DieByGun() { die("deadshot"); }

void AI_Baby::DieByArrow() { die("deadelec"); }

void AI_Baby::die(const char* clip) {
    // The first death wins, so a second hit neither restarts a clip nor repeats the steps below.
    // Update skips all behaviour from now on, so whatever must stop has to be switched off here.
    if (Die) return;
    if (Animation* a = Ani.get()) a->Play(clip);
    Die = true;
    show(Breth, false);
    headLook(false);
    DistanceForPlayer = 100;
    FollowPlayer = SeePlayer = false;
    show(OssyneHead, true);
    show(EatSounds, false);
    if (NavMeshAgent* agent = AI.get()) agent->setEnabled(false);
    // Her mother flies into a rage, if she is in the house now.
    if (hh::game::GameControll* gc = GameControll.get()) {
        GameObject* mother = gc->Vethra.get();
        if (mother && mother->activeInHierarchy())
            if (auto* vethra = mother->GetComponent<AI_Vethra>()) vethra->MomDie = true;
    }
}

// DoorOpen sets SeeDoor afresh from its ray, so this holds until its next run.
void AI_Baby::ResetDoorRay() { SeeDoor = false; }

// ---- helpers ----

bool AI_Baby::playerHoldsMeat() const {
    const hh::game::ItemsManager* items = ItemsManager.get();
    return items && items->Holds(ItemsID::Meat);
}

bool AI_Baby::meatOnPlate() const {
    const GameObject* meat = MeatOnPlate.get();
    return meat && meat->activeSelf();
}

bool AI_Baby::standing() const { return creatures::Standing(AI.get()); }

void AI_Baby::headLook(bool on) {
    if (HeadLookController* look = HeadLook.get()) look->setEnabled(on);
}

void AI_Baby::playVoice() {
    if (const hh::game::AudioManager* clips = AudioManager.get())
        creatures::PlayRandom(GetComponent<AudioSource>(), clips->BabySounds);
}

}  // namespace hh::game
