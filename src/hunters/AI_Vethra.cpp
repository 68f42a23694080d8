/*
 * Runs Vethra on flags that outside code and these methods share. Start reads her variant and
 * speeds, resets her and draws a first search position. From then on each frame settles sight,
 * wounds and catches, and each physics step settles clips, movement, turning and doors.
 * NextSearchPos is the common way out: a finished errand, a long stand and a lost chase all lead
 * to it, and it clears what they left. Waits live in routines that run beside these passes and
 * hold her through flags. Door work goes to the shared HunterDoors table, which reaches her
 * through the DoorHunter overrides.
 */
#include "hunters/AI_Vethra.h"

#include <algorithm>

#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunPower.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/HunterChase.h"
#include "hunters/VethraRagDoll.h"
#include "platform/anim/Animation.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"

namespace hh::game {

// The macros take a member's own name, so renaming or removing a field or operation means changing
// its entry here too. NormalDoor, LockDoor, LockSecurityDoor and CloseSecurityDoor have no entry.
HH_REFLECT(AI_Vethra) {
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(VethraEyes);
    HH_FIELD(AI);
    HH_FIELD(PlayerManager);
    HH_FIELD(HurtingMusic);
    HH_FIELD(AI_Vovuvad);
    HH_FIELD(Normal);
    HH_FIELD(Red);
    HH_FIELD(Animation_Ani);
    HH_FIELD(DiskSteam);
    HH_FIELD(PianoSounds);
    HH_FIELD(PianoLucka);
    HH_FIELD(RagdollText);
    HH_FIELD(ShotRagdollText);
    HH_FIELD(Dynamite);
    HH_FIELD(DynamiteEffect);
    HH_FIELD(VethraRagdoll);
    HH_FIELD(AnimaControll);
    HH_FIELD(DoorRay);
    HH_FIELD(Player);
    HH_FIELD(BearTrap);
    HH_FIELD(BearTrap_NM);
    HH_FIELD(VethraCam);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(DymaniteShotPos2);
    HH_FIELD(NewDymanite);
    HH_FIELD(VethraBat);
    HH_FIELD(FollowPoint);
    HH_FIELD(AllSearchPos);
    HH_FIELD(VethraRestartPos);
    HH_FIELD(BearTrapPos);
    HH_FIELD(DymaniteShotPos);
    HH_FIELD(HeadLook);
    HH_FIELD(Target);
    HH_FIELD(DistanceForTarget);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(SearchTime);
    HH_FIELD(OpenDoorTime);
    HH_FIELD(WalkSpeed);
    HH_FIELD(WalkAnimaSpeed);
    HH_FIELD(RunSpeed);
    HH_FIELD(RunAnimaSpeed);
    HH_FIELD(diff);
    HH_FIELD(wait);
    HH_FIELD(wait1);
    HH_FIELD(SeePlayer);
    HH_FIELD(FollowPlayer);
    HH_FIELD(lostTarget);
    HH_FIELD(HearObj);
    HH_FIELD(MomDie);
    HH_FIELD(FindPlayerHideOnBed);
    HH_FIELD(FindPlayerHideOnCloset);
    HH_FIELD(FacePlayer);
    HH_FIELD(HitPlayer);
    HH_FIELD(DropingBearTrap);
    HH_FIELD(DropingDymanite);
    HH_FIELD(SpawnRagdoll);
    HH_FIELD(DieByArrow);
    HH_FIELD(DieByShotGun);
    HH_FIELD(SeeDoor);
    HH_FIELD(SeeLockedDoor);
    HH_FIELD(StopSeeLockedDoor);
    HH_FIELD(GonaPiano);
    HH_FIELD(GonaWash);
    HH_FIELD(EvenPlay);
    HH_FIELD(PianoPlay);
    HH_FIELD(WithGun);
    HH_OP(ResetAllDate);
    HH_OP(NextSearchPos);
    HH_OP(HuntingMusic);
    HH_OP(HutingPlayer);
    HH_OP(VethraDie);
    HH_OP(GetPlayer);
    HH_OP(MainAI);
    HH_OP(FaceTarget);
    HH_OP(DoorOpen);
    HH_OP(PlayerDead);
    HH_OP(DropBearTrap);
    HH_OP(DropDymanite);
    HH_OP(GetEnmeyShotAnimaTime);
    HH_OP(DieWithShotWeapon);
    HH_OP(DieWithNormalWeapon);
    HH_OP(HitByArrow);
    HH_OP(AfterOpenDoor);
    HH_OP(AfterOpenDoorSpeed);
    HH_OP(ResetDoorRay);
}


namespace {

using Helper = hh::game::Tavik_Helper;

// An unset reference is skipped, so callers can switch optional props without checking that the
// scene has them.
void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void crossFade(const Ref<Animation>& anim, const std::string& clip) {
    if (Animation* a = anim.get()) a->CrossFade(clip);
}

// Accepts null, so the result of a Ref or of GetComponent can be passed in unchecked.
void enable(Component* c, bool on) {
    if (c) c->setEnabled(on);
}

// The noise marker the hearing places for her.
constexpr const char* kNoiseMarker = "VethraHear";

}  // namespace

// ---- lifecycle ----

void AI_Vethra::Start() {
    diff = Settings::GetInt("Diff");
    const int type = Helper::GetVethraType();
    // Only the dynamite variant changes the throw's timing: GameDiff 0 or 1 winds up for 1 s,
    // other values for 0.7 s. GetEnmeyShotAnimaTime sets the clip's speed by the same split, so
    // change both together.
    if (type == 1) {
        const int d = Helper::GameDiff();
        wait = d == 0 || d == 1 ? 1.0f : 0.7f;
        wait1 = 0.1f;
    }
    // Type 1 carries dynamite, type 0 the bat unless Snow is 2; another type would show neither.
    show(Dynamite, type == 1);
    show(VethraBat, type == 0 && Settings::GetInt("Snow") != 2);
    // The speeds are read once and kept. move passes them on with its orders, and MainAI compares
    // the agent's speed with RunSpeed to pick the clip's rate.
    WalkSpeed = Helper::GetEnemyNormalWalkSpeed();
    WalkAnimaSpeed = Helper::GetEnemyNormalWalkSpeedAnima();
    RunSpeed = Helper::GetEnemySpeed();
    RunAnimaSpeed = Helper::GetEnemyAnimaSpeed();
    if (NavMeshAgent* agent = AI.get()) {
        agent->setEnabled(true);
        if (Settings::GetInt("SuperSpeedY") == 1) agent->acceleration = 300;
    }
    // The reset puts her at the start but chooses no goal, so the draw has to follow it. EvenPlay
    // is false by then, which lets the first draw fall on an errand.
    ResetAllDate();
    NextSearchPos();
}

void AI_Vethra::OnEnable() {
    // WithGun must be set before the routine starts, because DropDymanite ends at its first check
    // when it is false.
    WithGun = Helper::GetVethraType() == 1;
    StartCoroutine(DropDymanite());
}

// Wounds come before catches, so a hit handled in VethraDie has already cleared SeePlayer when
// GetPlayer tests it.
void AI_Vethra::Update() {
    HutingPlayer();
    VethraDie();
    GetPlayer();
}

void AI_Vethra::FixedUpdate() {
    MainAI();
    FaceTarget();
    if (HunterDoors::Vethra().Handles(DropingDymanite)) DoorOpen();
}

// ---- resets ----

void AI_Vethra::ResetAllDate() {
    show(DiskSteam, false);
    show(DynamiteEffect, false);
    PianoPlay = MomDie = GonaPiano = GonaWash = EvenPlay = SeePlayer = DropingDymanite = false;
    FindPlayerHideOnBed = FindPlayerHideOnCloset = FacePlayer = HitPlayer = SpawnRagdoll = false;
    DieByShotGun = DieByArrow = FollowPlayer = HearObj = lostTarget = false;
    DistanceForPlayer = 100;
    SearchTime = 0;
    setEyeColour(Color::white());
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    gameObject().setTag("Vethra");
    // The agent is off while the position is set and on again afterwards, so that it starts from
    // the new place and does not hold on to the old one. Without a first restart point she stays
    // where she is.
    enable(AI.get(), false);
    enable(HeadLook.get(), false);
    if (!VethraRestartPos.empty())
        if (GameObject* start = VethraRestartPos[0].get()) transform().setPosition(start->transform().position());
    enable(AI.get(), true);
    HuntingMusic();
}

// Ends what she was doing and draws a new goal. The chase, noise, wound and catch flags go, but
// SeePlayer stays: if the eye still has the player, HutingPlayer opens a new chase in the next
// frame.
void AI_Vethra::NextSearchPos() {
    HuntingMusic();
    show(DiskSteam, false);
    GonaPiano = GonaWash = false;
    if (GameObject* body = AnimaControll.get()) enable(body->GetComponent<CapsuleCollider>(), true);
    FacePlayer = DropingDymanite = HitPlayer = SpawnRagdoll = DieByArrow = DieByShotGun = false;
    FollowPlayer = HearObj = lostTarget = MomDie = false;
    SearchTime = 0;
    show(DynamiteEffect, false);
    enable(HeadLook.get(), false);

    // Straight after an errand only the ordinary positions are drawn. A list shorter than the
    // errand indices keeps the draw inside the list.
    const int count = int(AllSearchPos.size());
    // With 16 positions the usual bound is 16; after an errand it is min(14, 16) = 14, which
    // leaves out the sink and the piano. With 10 positions both cases give 10. The flag is dropped
    // right after, so it limits one draw only.
    const int index = Helper::RanI(0, EvenPlay ? std::min(kSinkIndex, count) : count);
    EvenPlay = false;
    if (index == kPianoIndex) GonaPiano = true;
    if (index == kSinkIndex) GonaWash = true;
    // An empty list or an unset entry leaves the old Target in place.
    if (index < count)
        if (GameObject* p = AllSearchPos[size_t(index)].get()) Target = p->transform().position();
}

void AI_Vethra::HuntingMusic() {
    const hh::game::AI_Vovuvad* other = AI_Vovuvad.get();
    // FollowPlayer alone is not enough: a hidden hunter no longer runs Update, so his flag can
    // stay as it was when he vanished.
    chase::MusicRule(HurtingMusic.get(), other && other->FollowPlayer && other->gameObject().activeInHierarchy());
}

// ---- every frame ----

void AI_Vethra::HutingPlayer() {
    const float dt = Time::deltaTime();
    // MomDie starts and keeps up a chase without sight. It does not return early below, so the
    // timer is set to 0 and raised by one frame's time again and again, and the chase does not run
    // out.
    if (SeePlayer || MomDie) {
        // Being in the closet gives the player away only while she sees them or MomDie is set;
        // otherwise HideOnCloset is not read here.
        if (const hh::game::PlayerManager* pm = PlayerManager.get(); pm && pm->HideOnCloset)
            FindPlayerHideOnCloset = true;
        enable(HeadLook.get(), true);
        NoSeeWhenHutingTime = 0;
        // Runs once at the start of a chase. With the errand flags gone, MainAI sets
        // DistanceForTarget to 100 and clears PianoPlay in its next step.
        if (!FollowPlayer) {
            show(DiskSteam, false);
            EvenPlay = GonaPiano = GonaWash = lostTarget = false;
            FollowPlayer = true;
            if (SeePlayer) show(DynamiteEffect, true);
        }
        if (hh::game::HutingMusic* music = HurtingMusic.get()) {
            if (!music->HuntingStart && FollowPlayer && SeePlayer) music->MStart();
            if (MomDie) music->MStart();
        }
        // Sight outranks hearing. The marker and its flag go together, so no old noise is left to
        // draw her away once the chase is over.
        if (GameObject* marker = scene().Find(kNoiseMarker)) scene().Destroy(marker);
        HearObj = false;
        if (SeePlayer) return;
    }
    // One timer serves both stages and is not reset between them: following ends past 8 s and
    // looking past 12 s, so she stands looking for about 4 s.
    if (FollowPlayer) {
        NoSeeWhenHutingTime += dt;
        if (NoSeeWhenHutingTime > kLoseChase) {
            FindPlayerHideOnCloset = false;
            enable(HeadLook.get(), false);
            FollowPlayer = false;
            lostTarget = true;
            HuntingMusic();
        }
    }
    // In the frame the chase times out the time is counted here a second time.
    if (!SeePlayer && lostTarget) {
        NoSeeWhenHutingTime += dt;
        if (NoSeeWhenHutingTime > kLoseLook) {
            speak();
            lostTarget = false;
            NoSeeWhenHutingTime = 0;
            SearchTime = 0;
            NextSearchPos();
        }
    }
}

void AI_Vethra::VethraDie() {
    // SpawnRagdoll is the latch. The DieBy flags stay true after the hit, and without it each
    // frame would handle the same hit again. If both are set at once, the arrow comes first and
    // markDown shuts out the shot.
    if (DieByArrow && !SpawnRagdoll) {
        markDown();
        if (Animation* anim = Animation_Ani.get()) anim->Play("arrowHit");
        HuntingMusic();
        // The fall comes later, inside the routine. Until then DieByArrow holds her in move and
        // keeps the walking and idle clips from replacing arrowHit.
        StartCoroutine(HitByArrow());
        SeePlayer = FollowPlayer = false;
    }
    if (DieByShotGun && !SpawnRagdoll) {
        markDown();
        HuntingMusic();
        DieWithShotWeapon();
        SeePlayer = FollowPlayer = false;
    }
}

// Shared first part of both kinds of hit. It has to run before the fall, because it sets the latch
// that VethraDie tests.
void AI_Vethra::markDown() {
    enable(HeadLook.get(), false);
    DistanceForPlayer = 100;
    SpawnRagdoll = true;
    // Weapons stop hitting a body that is already down.
    if (GameObject* body = AnimaControll.get()) body->setTag("Untagged");
}

// The result is also null when the copy has no VethraRagDoll, so callers test it before they use
// it.
VethraRagDoll* AI_Vethra::spawnRagdoll() {
    GameObject* model = VethraRagdoll.get();
    if (!model) return nullptr;
    GameObject* body = scene().Instantiate(*model, transform().position(), transform().rotation());
    auto* ragdoll = body ? body->GetComponent<VethraRagDoll>() : nullptr;
    if (ragdoll) ragdoll->SetData(VethraRestartPos, &gameObject());
    return ragdoll;
}

void AI_Vethra::DieWithShotWeapon() {
    MomDie = false;
    if (VethraRagDoll* ragdoll = spawnRagdoll()) {
        // The bone is looked up by its path below the body. If a node in the template is renamed,
        // the lookup finds nothing and the fall goes on without the push.
        if (Transform* bone = ragdoll->transform().Find(kRagdollBone)) bone->gameObject().AddComponent<ShotGunPower>();
        // EctraTime must be in place before NorStart, which already runs inside the StartCoroutine
        // call below.
        ragdoll->EctraTime = VethraRagDoll::ShotExtraTime(diff);
        // The body's start runs here, in one step, before she is hidden.
        StartCoroutine(ragdoll->NorStart());
    }
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) helper->RagText(ShotRagdollText);
}

void AI_Vethra::DieWithNormalWeapon() {
    MomDie = false;
    if (VethraRagDoll* ragdoll = spawnRagdoll()) StartCoroutine(ragdoll->NorStart());
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) helper->RagText(RagdollText);
}

Routine AI_Vethra::HitByArrow() {
    co_await Seconds(kArrowShock);
    DieWithNormalWeapon();
}

void AI_Vethra::GetPlayer() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) return;
    // Asked afresh at each use: a catch on foot sets HitPlayer, and the later tests in this call
    // must see that.
    const auto able = [this] { return !DieByShotGun && !DieByArrow && !HitPlayer; };
    // DistanceForPlayer is 100 outside a chase, so a catch needs a chase measured in a physics step.
    if (chase::CatchesOnFoot(pm, DistanceForPlayer, kCatchDistance, SeePlayer, able())) {
        // HitPlayer rules out a second catch and holds her in place. Die goes up in the same
        // frame, so the tests below and the throw loop already find a dead player.
        FacePlayer = HitPlayer = true;
        pm->Die = true;
        StartCoroutine(PlayerDead(false));
    }
    if (!pm->Die && FindPlayerHideOnBed && able()) {
        // This only asks for the turn; FaceTarget carries it out in the physics step.
        if (AgentStopped(AI.get())) FacePlayer = true;
        // SearchTime grows only while she stands, so this means 3 s at rest. That is well before
        // the 8 s of kSearchWait, when NextSearchPos would start the count anew.
        if (SearchTime > kBedCatchTime) {
            // Turns her in the catching frame itself, without waiting for the next physics step.
            if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
            HitPlayer = true;
            pm->Die = true;
            StartCoroutine(PlayerDead(true));
        }
    }
    // The closet catch itself waits for the locker door to open and the player to be seen.
    if (!pm->Die && FindPlayerHideOnCloset && able() && AgentStopped(AI.get())) FacePlayer = true;
}

Routine AI_Vethra::PlayerDead(bool bed) {
    hh::game::GameControll* gc = GameControll.get();
    // She and her camera are handed over before either Lookat flag goes up, so whatever reacts to
    // the flag finds them set. Nothing here waits, so the routine runs through in one go.
    if (gc) gc->SetVethraData(&gameObject(), VethraCam);
    if (Animation* anim = Animation_Ani.get()) anim->Play(bed ? "lookBed" : "Hit");
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    if (gc) (bed ? gc->LookatVethrabed : gc->LookatVethra) = true;
    co_return;
}

// ---- every physics step ----

void AI_Vethra::MainAI() {
    NavMeshAgent* agent = AI.get();
    // Both hiding-place catches wait for the agent to stop, and there she may stop 0.3 m farther
    // out, at 1.1 m against 0.8 m.
    if (agent) agent->stoppingDistance = FindPlayerHideOnBed || FindPlayerHideOnCloset ? 1.1f : 0.8f;
    setEyeColour(MomDie ? Red : Normal);

    const Vector3 here = transform().position();
    GameObject* player = Player.get();
    DistanceForPlayer = chase::PlayerDistance(transform(), player, FollowPlayer, HitPlayer);
    // Measured only while an errand is pending; otherwise 100 keeps it far above kErrandReach.
    // PianoPlay falls here too, so the next errand starts afresh.
    if (GonaPiano || GonaWash) {
        DistanceForTarget = Vector3::Distance(here, Target);
    } else {
        DistanceForTarget = 100;
        PianoPlay = false;
    }
    // One clip serves walking and running.
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* walk = anim->state("Walk"))
            walk->speed = agent && agent->speed == RunSpeed ? RunAnimaSpeed : WalkAnimaSpeed;

    // During an arrow's shock, a catch or a throw another clip is playing, and a CrossFade from
    // here would cut it off.
    if (!DieByArrow && !HitPlayer && !DropingDymanite) animateAndSearch();
    move();
}

void AI_Vethra::animateAndSearch() {
    // Walking sets the count back, so SearchTime measures one unbroken stand, for the errands as
    // well as for the bed catch in GetPlayer.
    if (!AgentStopped(AI.get())) {
        SearchTime = 0;
        crossFade(Animation_Ani, "Walk");
        return;
    }
    SearchTime += Time::deltaTime();
    if (DistanceForTarget < kErrandReach && GonaPiano) {
        // The rest of this branch still runs after NextSearchPos. PianoPlay is still true from the
        // first step at the piano, which keeps the music from starting over.
        if (SearchTime > kPianoTime) NextSearchPos();
        if (!PianoPlay) {
            // The lid opens once a run; after that it carries no name a table knows.
            if (GameObject* lid = PianoLucka.get(); lid && lid->name() == "PianoLucka") {
                PlayDoorClip(lid, "pianoOpen");
                lid->setName("Untagged");
            }
            // Noted when the playing begins, so the next draw leaves out both errands. A chase
            // that starts meanwhile clears it again.
            EvenPlay = true;
            if (AudioSource* piano = PianoSounds.get()) piano->Play();
            PianoPlay = true;
        }
        crossFade(Animation_Ani, "spelarPiano");
    } else if (DistanceForTarget < kErrandReach && GonaWash) {
        if (SearchTime > kWashTime) NextSearchPos();
        if (!PianoPlay) {
            EvenPlay = true;
            show(DiskSteam, true);
            // PianoPlay serves the dishes as well, as the mark that this wash has already begun.
            PianoPlay = true;
        }
        crossFade(Animation_Ani, "diskar");
    } else {
        if (SearchTime > kSearchWait) {
            NextSearchPos();
            // Two separate draws, so a stop can bring a trap, a voice, both or neither. The trap
            // routine waits 5 s first, which gives her time to set off.
            if (Helper::RanI(0, 3) == 0) StartCoroutine(DropBearTrap());
            if (Helper::RanI(0, 2) == 0) speak();
        }
        crossFade(Animation_Ani, lostTarget || HearObj ? "Look" : "idle");
    }
}

void AI_Vethra::move() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    chase::Orders o;
    // SeePlayer counts by itself, because it is set from outside and FollowPlayer follows only in
    // the next Update; a physics step can fall between the two.
    o.chasing = FollowPlayer || SeePlayer || MomDie;
    o.playerHidden = FindPlayerHideOnCloset || (pm && pm->PlayerHide) || FindPlayerHideOnBed;
    o.lostTarget = lostTarget;
    o.marker = kNoiseMarker;
    o.player = Player.get();
    o.lastPos = PlayerLastPos.get();
    o.target = Target;
    o.walk = WalkSpeed;
    o.run = RunSpeed;
    // DieByShotGun is not among the holds: a shot replaces her with the fallen body at once, while
    // an arrow leaves her standing for a time.
    const bool held =
        playerDead() || SeeDoor || SeeLockedDoor || DieByArrow || HitPlayer || DropingBearTrap || DropingDymanite;
    chase::Move(scene(), AI.get(), held, HearObj, o);
}

void AI_Vethra::FaceTarget() {
    if (!FacePlayer) return;
    if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
}

// ---- routines ----

Routine AI_Vethra::DropBearTrap() {
    co_await Seconds(5);
    // Looked at after the wait, since a hit, a catch or a chase may have come in those 5 s.
    if (DieByShotGun || DieByArrow || HitPlayer || FollowPlayer) co_return;
    DropingBearTrap = true;
    // HearObj is read here and again after the drop, and can change in between. Without a noise
    // she stands 1 s before and 2 s after, 3 s in all; with one throughout she is not held up.
    if (!HearObj) co_await Seconds(1);
    GameObject* model = (Settings::GetInt("Snow") == 3 ? BearTrap_NM : BearTrap).get();
    GameObject* at = BearTrapPos.get();
    if (model && at) {
        GameObject* trap = scene().Instantiate(*model, at->transform().position(), at->transform().rotation());
        if (trap) trap->setName("BearTrap");
    }
    // Following a noise she hurries on at once.
    if (HearObj) {
        DropingBearTrap = false;
        co_return;
    }
    co_await Seconds(2);
    DropingBearTrap = false;
}

Routine AI_Vethra::DropDymanite() {
    const auto able = [this] { return !HitPlayer && !DieByShotGun && !DieByArrow; };
    for (;;) {
        // Ends the routine for good; only OnEnable starts another.
        if (!WithGun || playerDead()) co_return;
        if (SeePlayer && FollowPlayer && able()) {
            co_await Seconds(Helper::EnmeyShotTimeForDiff());
            // Everything is tested again, because sight, the chase or her own state can change
            // during the aiming delay.
            if (FollowPlayer && SeePlayer && able() && !playerDead()) {
                FacePlayer = DropingDymanite = true;
                if (Animation* anim = Animation_Ani.get()) anim->Play("VethraDynamite");
                co_await Seconds(GetEnmeyShotAnimaTime());
            }
            show(DynamiteEffect, false);
            // Sight is not asked for at the release: a player who slips out of view during the
            // wind-up is still thrown at while the chase lasts.
            if (FollowPlayer && able() && !playerDead()) {
                GameObject* start = DymaniteShotPos2.get();
                GameObject* from = DymaniteShotPos.get();
                GameObject* stick = NewDymanite.get();
                if (start && from && stick)
                    Helper::ShootObj(&start->transform(), stick->GetComponent<Rigidbody>(), &from->transform(), 100);
            }
            FacePlayer = false;
            co_await Seconds(wait1);
            // The speed for her present state is passed on while DropingDymanite still holds her;
            // the flag falls afterwards and lets move go on.
            AfterOpenDoorSpeed(FollowPlayer ? RunSpeed : WalkSpeed);
            DropingDymanite = false;
        }
        // Without this wait the loop would spin inside one frame whenever she has nobody to throw
        // at.
        co_await NextFrame();
    }
}

float AI_Vethra::GetEnmeyShotAnimaTime() {
    const int d = Helper::GameDiff();
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* s = anim->state("VethraDynamite")) s->speed = d == 0 || d == 1 ? 1.0f : 1.3f;
    return wait;
}

// ---- small helpers ----

void AI_Vethra::speak() {
    if (const hh::game::AudioManager* sounds = AudioManager.get())
        chase::Speak(GetComponent<AudioSource>(), sounds->VethraSounds);
}

void AI_Vethra::setEyeColour(const Color& c) {
    if (Renderer* eyes = VethraEyes.get()) eyes->material()->setColor(c);
}

// Without a PlayerManager the player counts as alive.
bool AI_Vethra::playerDead() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    return pm && pm->Die;
}

// ---- doors: the table all hunters share ----

void AI_Vethra::DoorOpen() { HunterDoors::Vethra().DoorOpen(*this); }

void AI_Vethra::NormalDoor(GameObject* door, const std::string& openClip) {
    HunterDoors::Vethra().NormalDoor(*this, door, openClip);
}

void AI_Vethra::LockDoor(GameObject* door, const std::string& lockedClip) {
    HunterDoors::Vethra().LockDoor(*this, door, lockedClip);
}

void AI_Vethra::LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                                 const std::string& closeClip) {
    HunterDoors::Vethra().LockSecurityDoor(*this, door, lockedClip, openClip, closeClip);
}

// The door and the clip name come by value and are moved on, because the routine goes on after
// this call has returned and must not depend on the caller's objects.
Routine AI_Vethra::CloseSecurityDoor(Ref<GameObject> door, std::string closeClip) {
    return HunterDoors::CloseSecurityDoor(*this, std::move(door), std::move(closeClip));
}

void AI_Vethra::AfterOpenDoor() { HunterDoors::Vethra().AfterOpenDoor(*this); }

void AI_Vethra::AfterOpenDoorSpeed(float speed) { HunterDoors::Vethra().AfterOpenDoorSpeed(*this, speed); }

void AI_Vethra::ResetDoorRay() { HunterDoors::ResetDoorRay(*this); }

DoorHunter::State AI_Vethra::doorState() {
    // Values are matched to State's members by position, and many are plain bools, so a swapped
    // pair would still compile. Keep this order in step with State.
    return {SeeDoor,    SeeLockedDoor, StopSeeLockedDoor,      OpenDoorTime, SeePlayer, FollowPlayer,
            lostTarget, HearObj,       FindPlayerHideOnCloset, WalkSpeed,    RunSpeed};
}

NavMeshAgent* AI_Vethra::doorAgent() { return AI.get(); }

Animation* AI_Vethra::doorClips() { return Animation_Ani.get(); }

GameObject* AI_Vethra::doorRayOrigin() { return DoorRay.get(); }

int AI_Vethra::doorMask() {
    const hh::game::Tavik_Helper* helper = Tavik_Helper.get();
    // Without a helper the mask is 0, which selects no layer.
    return helper ? helper->Door_Mask : 0;
}

void AI_Vethra::doorMusicRule() { HuntingMusic(); }

void AI_Vethra::doorShutLater(GameObject* door, const std::string& closeClip) {
    StartCoroutine(CloseSecurityDoor(door, closeClip));
}

}  // namespace hh::game
