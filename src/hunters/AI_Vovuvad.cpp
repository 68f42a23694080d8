/*
 * Runs Vovuvad on shared flags: Update settles sight, wounds and catches, FixedUpdate the clips,
 * errands, movement and doors, and NextSearchPos draws a goal when the last one is used up. His
 * errands are dancing to the radio, watching the monitor and going to bed, where a separate
 * sleeping figure takes over. In the armed variant a routine fires the shotgun beside these
 * passes. WithGun names the variant and keeps that loop alive, while haveGun says whether he still
 * holds the weapon, which he drops when he falls. The music rule asks two other hunters, so his
 * losing the player need not end their music.
 */
#include "hunters/AI_Vovuvad.h"

#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "hazards/ShotGunPower.h"
#include "hunters/AI_BedVovuvad.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/HunterChase.h"
#include "hunters/VethraRagDoll.h"
#include "hunters/VovuvadRagDoll.h"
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
#include "player/ItemsManager.h"
#include "player/PlayerManager.h"

namespace hh::game {

// Members that are to be reached by name need an entry here; OtherHunterChasing, SpawnShotgun's
// caller spawnRagdoll and the handlers for single door kinds have none.
HH_REFLECT(AI_Vovuvad) {
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(ItemsManager);
    HH_FIELD(VethraEyes);
    HH_FIELD(AI);
    HH_FIELD(PlayerManager);
    HH_FIELD(HurtingMusic);
    HH_FIELD(AI_Vethra);
    HH_FIELD(AI_RemakeVethra);
    HH_FIELD(SecurityCamerasControll);
    HH_FIELD(Normal);
    HH_FIELD(Red);
    HH_FIELD(Animation_Ani);
    HH_FIELD(RagdollText);
    HH_FIELD(ShotRagdollText);
    HH_FIELD(VovuvadRagdoll);
    HH_FIELD(AnimaControll);
    HH_FIELD(DoorRay);
    HH_FIELD(Player);
    HH_FIELD(VovuvadCam);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(DymaniteShotPos2);
    HH_FIELD(NewDymanite);
    HH_FIELD(VovuvadCane);
    HH_FIELD(FollowPoint);
    HH_FIELD(AllSearchPos);
    HH_FIELD(VethraRestartPos);
    HH_FIELD(DymaniteShotPos);
    HH_FIELD(HeadLook);
    HH_FIELD(SecurityKey);
    HH_FIELD(VovuvadBed);
    HH_FIELD(Radio);
    HH_FIELD(ShotGun);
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
    HH_FIELD(DropingDymanite);
    HH_FIELD(SpawnRagdoll);
    HH_FIELD(DieByArrow);
    HH_FIELD(DieByShotGun);
    HH_FIELD(SeeDoor);
    HH_FIELD(SeeLockedDoor);
    HH_FIELD(StopSeeLockedDoor);
    HH_FIELD(HaveSecurityKey);
    HH_FIELD(haveGun);
    HH_FIELD(WithGun);
    HH_FIELD(GonaDancing);
    HH_FIELD(GonaCam);
    HH_FIELD(GonaBed);
    HH_FIELD(RadioPlay);
    HH_FIELD(EvenPlay);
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
    HH_OP(DropDymanite);
    HH_OP(GetEnmeyShotAnimaTime);
    HH_OP(SpawnShotgun);
    HH_OP(DieWithShotWeapon);
    HH_OP(DieWithNormalWeapon);
    HH_OP(HitByArrow);
    HH_OP(AfterOpenDoor);
    HH_OP(AfterOpenDoorSpeed);
    HH_OP(ResetDoorRay);
}

namespace {

using Helper = hh::game::Tavik_Helper;
using chase::Show;

void crossFade(const Ref<Animation>& anim, const std::string& clip) {
    if (Animation* a = anim.get()) a->CrossFade(clip);
}

void enable(Component* c, bool on) {
    if (c) c->setEnabled(on);
}

// The name differs from the one Vethra uses, so removing this marker leaves the noise she is
// following.
constexpr const char* kNoiseMarker = "VovuvadHear";
// One constant both plays the clip and finds it to set its speed, so the two cannot drift apart.
constexpr const char* kShotClip = "shootGun_0";

// Works for any class with a FollowPlayer field and a gameObject(), whatever its base, but needs
// that class's full header. An unset reference counts as not chasing.
template <class Hunter>
bool chasingAndActive(const Ref<Hunter>& r) {
    const Hunter* h = r.get();
    return h && h->FollowPlayer && h->gameObject().activeInHierarchy();
}

}  // namespace

// ---- lifecycle ----

void AI_Vovuvad::Start() {
    // Only the starting value comes from the variant; SpawnShotgun clears it later, and the model,
    // the shot loop and the fall all go by this field.
    haveGun = Helper::GetVovuvadType() == 1;
    diff = Settings::GetInt("Diff");
    if (haveGun) {
        // The unarmed variant keeps the default times, which it does not use: its shot loop ends
        // at the first check.
        const int d = Helper::GameDiff();
        wait = d == 0 || d == 1 ? 1.0f : 0.7f;
        wait1 = 0.1f;
    }
    Show(ShotGun, haveGun);
    // The cane belongs to type 0 and is left out when Snow is 2.
    Show(VovuvadCane, Helper::GetVovuvadType() == 0 && Settings::GetInt("Snow") != 2);
    WalkSpeed = Helper::GetEnemyNormalWalkSpeed();
    WalkAnimaSpeed = Helper::GetEnemyNormalWalkSpeedAnima();
    RunSpeed = Helper::GetEnemySpeed();
    RunAnimaSpeed = Helper::GetEnemyAnimaSpeed();
    if (NavMeshAgent* agent = AI.get()) {
        agent->setEnabled(true);
        if (Settings::GetInt("SuperSpeedY") == 1) agent->acceleration = 300;
    }
    // ResetAllDate leaves Target alone, so NextSearchPos must come after it to give him somewhere
    // to go.
    ResetAllDate();
    NextSearchPos();
}

void AI_Vovuvad::OnEnable() {
    // Taken from the variant again at each enable, ahead of the routine that tests it first.
    // haveGun is left as it was, so if he returns without the gun the loop runs but fires nothing.
    WithGun = Helper::GetVovuvadType() == 1;
    StartCoroutine(DropDymanite());
}

void AI_Vovuvad::Update() {
    // Repeated every frame so that the model follows haveGun wherever it is changed.
    Show(ShotGun, haveGun);
    HutingPlayer();
    VethraDie();
    GetPlayer();
}

void AI_Vovuvad::FixedUpdate() {
    MainAI();
    FaceTarget();
    if (HunterDoors::Vovuvad().Handles(DropingDymanite)) DoorOpen();
}

// ---- resets ----

void AI_Vovuvad::ResetAllDate() {
    // What he carries outlasts the reset: HaveSecurityKey, haveGun and WithGun are not touched.
    GonaDancing = GonaCam = RadioPlay = EvenPlay = GonaBed = false;
    MomDie = SeePlayer = DropingDymanite = false;
    FindPlayerHideOnBed = FindPlayerHideOnCloset = FacePlayer = HitPlayer = SpawnRagdoll = false;
    DieByShotGun = DieByArrow = FollowPlayer = HearObj = lostTarget = false;
    DistanceForPlayer = DistanceForTarget = 100;
    SearchTime = 0;
    if (Renderer* eyes = VethraEyes.get()) eyes->material()->setColor(Color::white());
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    gameObject().setTag("Vovuvad");
    // Switched off, moved, switched on: a running agent keeps a position of its own that would
    // work against the new one. Without GameControll or its restart point he stays put.
    enable(AI.get(), false);
    enable(HeadLook.get(), false);
    if (const hh::game::GameControll* gc = GameControll.get())
        if (const GameObject* start = gc->VovuvadReStartPos.get()) transform().setPosition(start->transform().position());
    enable(AI.get(), true);
    HuntingMusic();
}

void AI_Vovuvad::NextSearchPos() {
    HuntingMusic();
    // Puts the sleeping figure away before a new goal is drawn, since goToBed may have shown it.
    Show(VovuvadBed, false);
    GonaBed = GonaDancing = GonaCam = false;
    // The model is matched to HaveSecurityKey here, so a key gained or lost on the way shows from
    // the next goal on.
    Show(SecurityKey, HaveSecurityKey);
    if (GameObject* body = AnimaControll.get()) enable(body->GetComponent<CapsuleCollider>(), true);
    // SpawnRagdoll and the DieBy flags must fall together. With SpawnRagdoll cleared alone,
    // VethraDie would take the old hit for a new one and drop another body.
    FacePlayer = DropingDymanite = HitPlayer = SpawnRagdoll = DieByArrow = DieByShotGun = false;
    FollowPlayer = HearObj = lostTarget = MomDie = false;
    SearchTime = 0;
    enable(HeadLook.get(), false);

    // Right after an errand the radio is left out; the monitor and the bed may follow. A list
    // shorter than the errand indices keeps the draw inside the list.
    const int count = int(AllSearchPos.size());
    const int index = Helper::RanI(0, EvenPlay ? std::min(kRadioIndex, count) : count);
    // Cleared whatever the draw gave, so the radio is left out of one draw only.
    EvenPlay = false;
    if (index == kMonitorIndex) GonaCam = true;
    if (index == kBedIndex) GonaBed = true;
    if (index == kRadioIndex) GonaDancing = true;
    // With an empty list no index lies below count, and an unset entry fails the inner test;
    // either way he keeps his old Target.
    if (index < count)
        if (GameObject* p = AllSearchPos[size_t(index)].get()) Target = p->transform().position();
}

// One chasing hunter is enough, and he does not count himself. HuntingMusic passes the answer on
// to the shared rule.
bool AI_Vovuvad::OtherHunterChasing() const { return chasingAndActive(AI_Vethra) || chasingAndActive(AI_RemakeVethra); }

void AI_Vovuvad::HuntingMusic() { chase::MusicRule(HurtingMusic.get(), OtherHunterChasing()); }

// ---- every frame ----

void AI_Vovuvad::HutingPlayer() {
    const float dt = Time::deltaTime();
    // Sight returns at the end of this block, while MomDie without sight falls through. The timer
    // then gets one frame's time after being set to 0, so this chase lasts as long as the flag
    // does.
    if (SeePlayer || MomDie) {
        if (const hh::game::PlayerManager* pm = PlayerManager.get(); pm && pm->HideOnCloset)
            FindPlayerHideOnCloset = true;
        enable(HeadLook.get(), true);
        NoSeeWhenHutingTime = 0;
        // True only in the first frame of a chase. Dropping the errand flags makes MainAI clear
        // RadioPlay, so an interrupted errand later starts from the beginning.
        if (!FollowPlayer) {
            EvenPlay = GonaBed = GonaDancing = GonaCam = lostTarget = false;
            FollowPlayer = true;
        }
        if (hh::game::HutingMusic* music = HurtingMusic.get()) {
            // When the music is already running, he joins the chase without a growl.
            if (!music->HuntingStart && FollowPlayer && SeePlayer) {
                // His growl comes with the first sight that starts the music.
                if (const hh::game::AudioManager* sounds = AudioManager.get())
                    chase::Speak(GetComponent<AudioSource>(), sounds->VovuvadSounds);
                music->MStart();
            }
            if (MomDie) music->MStart();
        }
        // Looked up by name each time, so nothing happens when no noise was placed.
        if (GameObject* marker = scene().Find(kNoiseMarker)) scene().Destroy(marker);
        HearObj = false;
        if (SeePlayer) return;
    }
    // The count begins at the last sight. Past kLoseChase he stops following and only looks
    // around, and the same count goes on to kLoseLook, so the looking lasts about the difference
    // of the two.
    if (FollowPlayer) {
        NoSeeWhenHutingTime += dt;
        if (NoSeeWhenHutingTime > kLoseChase) {
            // A new sight has to find him in the closet again; the old discovery ends with the
            // chase.
            FindPlayerHideOnCloset = false;
            enable(HeadLook.get(), false);
            FollowPlayer = false;
            lostTarget = true;
            HuntingMusic();
        }
    }
    if (!SeePlayer && lostTarget) {
        NoSeeWhenHutingTime += dt;
        if (NoSeeWhenHutingTime > kLoseLook) {
            // Tied to giving up, so the laugh is heard once for a lost chase, just before he moves
            // on.
            if (const hh::game::AudioManager* sounds = AudioManager.get())
                chase::Speak(GetComponent<AudioSource>(), sounds->VovuvadLaugh);
            lostTarget = false;
            NoSeeWhenHutingTime = 0;
            SearchTime = 0;
            NextSearchPos();
        }
    }
}

void AI_Vovuvad::VethraDie() {
    // The DieBy flags stay set while he is down, so SpawnRagdoll decides whether a hit is new. An
    // arrow wins over a shot in the same frame, because markDown sets SpawnRagdoll before the
    // second test.
    if (DieByArrow && !SpawnRagdoll) {
        markDown();
        if (Animation* anim = Animation_Ani.get()) anim->Play("arrowHit");
        HuntingMusic();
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

// Runs before either kind of fall. The distance goes to 100 so that GetPlayer, which comes later
// in the same frame, does not work with the old one.
void AI_Vovuvad::markDown() {
    enable(HeadLook.get(), false);
    DistanceForPlayer = 100;
    SpawnRagdoll = true;
    if (GameObject* body = AnimaControll.get()) body->setTag("Untagged");
}

VovuvadRagDoll* AI_Vovuvad::spawnRagdoll() {
    // The gun is dropped before the template is looked at, so a missing template does not hold it
    // back. haveGun is false afterwards, and a second fall drops no second gun.
    if (haveGun) SpawnShotgun();
    GameObject* model = VovuvadRagdoll.get();
    if (!model) return nullptr;
    GameObject* body = scene().Instantiate(*model, transform().position(), transform().rotation());
    auto* ragdoll = body ? body->GetComponent<VovuvadRagDoll>() : nullptr;
    if (!ragdoll) return nullptr;
    // The body gets his restart points and his object before the callers start its routine.
    ragdoll->SetData(VethraRestartPos, &gameObject());
    // His key falls with him while he carries it.
    Show(ragdoll->SecurityKey, HaveSecurityKey);
    return ragdoll;
}

void AI_Vovuvad::DieWithShotWeapon() {
    MomDie = false;
    if (VovuvadRagDoll* ragdoll = spawnRagdoll()) {
        if (Transform* bone = ragdoll->transform().Find(kRagdollBone)) bone->gameObject().AddComponent<ShotGunPower>();
        // The extra time comes from Vethra's body class, so a change there also alters how long he
        // is away after a shot. It has to be set before NorStart is started.
        ragdoll->EctraTime = VethraRagDoll::ShotExtraTime(diff);
        StartCoroutine(ragdoll->NorStart());
    }
    // Shown even when no body could be made.
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) helper->RagText(ShotRagdollText);
}

void AI_Vovuvad::DieWithNormalWeapon() {
    MomDie = false;
    if (VovuvadRagDoll* ragdoll = spawnRagdoll()) StartCoroutine(ragdoll->NorStart());
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) helper->RagText(RagdollText);
}

Routine AI_Vovuvad::HitByArrow() {
    // He stays on his feet for this time; DieByArrow holds his movement and keeps the other clips
    // off until he falls.
    co_await Seconds(kArrowShock);
    DieWithNormalWeapon();
}

void AI_Vovuvad::SpawnShotgun() {
    if (hh::game::ItemsManager* im = ItemsManager.get()) im->SpawnObj(kShotgunItem, ShotGun, true);
    // Cleared even without an ItemsManager, so a fall leaves him unarmed in any case.
    haveGun = false;
}

void AI_Vovuvad::GetPlayer() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) return;
    // Worked out once, so it stays true after a catch on foot. The bed and closet tests are then
    // kept out by Die, which that catch sets at once; keep the Die checks in both.
    const bool able = !DieByShotGun && !DieByArrow && !HitPlayer;
    if (chase::CatchesOnFoot(pm, DistanceForPlayer, kCatchDistance, SeePlayer, able)) {
        FacePlayer = HitPlayer = true;
        pm->Die = true;
        StartCoroutine(PlayerDead(false));
    }
    if (!pm->Die && FindPlayerHideOnBed && able) {
        // Raised as soon as he stands, so FaceTarget can turn him while SearchTime still runs
        // toward kBedCatchTime.
        if (AgentStopped(AI.get())) FacePlayer = true;
        if (SearchTime > kBedCatchTime) {
            if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
            HitPlayer = true;
            pm->Die = true;
            StartCoroutine(PlayerDead(true));
        }
    }
    if (!pm->Die && FindPlayerHideOnCloset && able && AgentStopped(AI.get())) FacePlayer = true;
}

Routine AI_Vovuvad::PlayerDead(bool bed) {
    hh::game::GameControll* gc = GameControll.get();
    // His object and camera are passed on before a Lookat flag goes up, so the caught sequence
    // does not begin with old data.
    if (gc) gc->SetVovuvadData(&gameObject(), VovuvadCam);
    if (Animation* anim = Animation_Ani.get()) anim->Play(bed ? "underbed" : "attack");
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    // The conditional yields one of the two flags itself, not a copy, so the assignment lands in
    // GameControll.
    if (gc) (bed ? gc->LookatVovuvadbed : gc->LookatVovuvad) = true;
    co_return;
}

// ---- every physics step ----

void AI_Vovuvad::MainAI() {
    NavMeshAgent* agent = AI.get();
    if (agent) agent->stoppingDistance = FindPlayerHideOnBed || FindPlayerHideOnCloset ? 1.1f : 0.8f;
    if (Renderer* eyes = VethraEyes.get()) eyes->material()->setColor(MomDie ? Red : Normal);

    // Must come before animateAndErrands, which compares this distance with its reaches. With no
    // errand pending, 100 stands for far away.
    if (GonaDancing || GonaCam || GonaBed) {
        DistanceForTarget = Vector3::Distance(transform().position(), Target);
    } else {
        DistanceForTarget = 100;
        RadioPlay = false;
    }
    DistanceForPlayer = chase::PlayerDistance(transform(), Player.get(), FollowPlayer, HitPlayer);
    // The speeds are compared exactly: the clip takes RunAnimaSpeed only while the agent has
    // precisely RunSpeed, and the walking rate at any other speed.
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* walk = anim->state("walk_1"))
            walk->speed = agent && agent->speed == RunSpeed ? RunAnimaSpeed : WalkAnimaSpeed;

    // SearchTime is counted in there, so it stands still as well during an arrow's shock, a catch
    // or a shot.
    if (!DieByArrow && !HitPlayer && !DropingDymanite) animateAndErrands();
    // Gone to bed in this step: the sleeping Vovuvad has taken over.
    if (!gameObject().activeInHierarchy()) return;

    const hh::game::PlayerManager* pm = PlayerManager.get();
    chase::Orders o;
    o.chasing = FollowPlayer || SeePlayer || MomDie;
    // One of the three is enough: found in the closet, found under the bed, or marked as hidden by
    // PlayerManager.
    o.playerHidden = FindPlayerHideOnCloset || (pm && pm->PlayerHide) || FindPlayerHideOnBed;
    o.lostTarget = lostTarget;
    o.marker = kNoiseMarker;
    o.player = Player.get();
    o.lastPos = PlayerLastPos.get();
    o.target = Target;
    o.walk = WalkSpeed;
    o.run = RunSpeed;
    // The door flags are those of the step before, because DoorOpen runs after this; a door met
    // now holds him from the next step on.
    const bool held = playerDead() || SeeDoor || SeeLockedDoor || DieByArrow || HitPlayer || DropingDymanite;
    chase::Move(scene(), agent, held, HearObj, o);
}

void AI_Vovuvad::animateAndErrands() {
    // Walking clears the count, so the errand times, the search wait and the bed catch all measure
    // time at a standstill.
    if (!AgentStopped(AI.get())) {
        SearchTime = 0;
        crossFade(Animation_Ani, "walk_1");
        return;
    }
    SearchTime += Time::deltaTime();
    if (DistanceForTarget < kErrandReach && GonaDancing) {
        if (SearchTime > kDanceTime) {
            nextAfterErrand();
            // Leaves at once, because RadioPlay is false again by now: going on would switch the
            // radio on a second time for an errand that is over.
            return;
        }
        if (!RadioPlay) {
            EvenPlay = true;
            // Shown again, the radio plays its song from the start.
            Show(Radio, false);
            Show(Radio, true);
            RadioPlay = true;
        }
        crossFade(Animation_Ani, "dancing");
    } else if (DistanceForTarget < kErrandReach && GonaCam) {
        if (SearchTime > kWatchTime) {
            nextAfterErrand();
            return;
        }
        // RadioPlay marks a begun errand of either kind, so StartCams is called once for each
        // watch.
        if (!RadioPlay) {
            EvenPlay = true;
            if (hh::game::SecurityCamerasControll* cams = SecurityCamerasControll.get()) cams->StartCams();
            RadioPlay = true;
        }
        crossFade(Animation_Ani, "idle_3");
    } else if (DistanceForTarget < kBedReach && GonaBed) {
        goToBed();
    } else {
        // The fade below still runs after the draw. NextSearchPos has cleared lostTarget and
        // HearObj, so in that step he goes to idle_3 and not to the search clip.
        if (SearchTime > kSearchWait) NextSearchPos();
        crossFade(Animation_Ani, lostTarget || HearObj ? "search" : "idle_3");
    }
}

void AI_Vovuvad::nextAfterErrand() {
    NextSearchPos();
    // The draw may send him straight to the monitor or the bed: that errand starts afresh.
    RadioPlay = false;
}

void AI_Vovuvad::goToBed() {
    // Set before the sleeper takes over, so the next draw leaves out the radio.
    EvenPlay = true;
    // Shown first, so that the sleeper sits on a visible object when StartAI is called.
    Show(VovuvadBed, true);
    if (GameObject* bed = VovuvadBed.get())
        if (AI_BedVovuvad* sleeper = bed->GetComponent<AI_BedVovuvad>()) sleeper->StartAI();
}

void AI_Vovuvad::FaceTarget() {
    if (!FacePlayer) return;
    if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
}

// ---- the shot loop ----

Routine AI_Vovuvad::DropDymanite() {
    // Reads the flags at each call, which matters because they can change during every co_await
    // below.
    const auto able = [this] { return !HitPlayer && !DieByShotGun && !DieByArrow; };
    for (;;) {
        // Losing the gun does not end the loop; it only idles while haveGun is false. A dead
        // player ends it, and OnEnable has to start it again.
        if (!WithGun || playerDead()) co_return;
        if (SeePlayer && FollowPlayer && haveGun && able()) {
            co_await Seconds(Helper::EnmeyShotTimeForDiff());
            // The same test as before the aiming delay, with the player's death added: by now
            // sight may be lost, the gun dropped or the player caught.
            if (FollowPlayer && haveGun && SeePlayer && able() && !playerDead()) {
                FacePlayer = DropingDymanite = true;
                if (Animation* anim = Animation_Ani.get()) anim->Play(kShotClip);
                co_await Seconds(GetEnmeyShotAnimaTime());
            }
            if (GameObject* gun = ShotGun.get())
                if (auto* bang = gun->GetComponent<AudioSource>()) bang->Play();
            // haveGun is asked again after the wind-up, but sight is not, so a player who has just
            // gone behind cover is still shot at.
            if (FollowPlayer && haveGun && able() && !playerDead()) {
                GameObject* start = DymaniteShotPos2.get();
                GameObject* from = DymaniteShotPos.get();
                GameObject* shot = NewDymanite.get();
                // One pellet in flight at a time: the last one would fly on for good.
                if (GameObject* old = scene().Find(shot ? shot->name() : std::string())) scene().Destroy(old);
                if (start && from && shot)
                    Helper::ShootObj(&start->transform(), shot->GetComponent<Rigidbody>(), &from->transform(), 100);
            }
            FacePlayer = false;
            co_await Seconds(wait1);
            // DropingDymanite still holds him and keeps DoorOpen from running, so the speed is
            // settled first and the flag falls last.
            AfterOpenDoorSpeed(FollowPlayer ? RunSpeed : WalkSpeed);
            DropingDymanite = false;
        }
        // Hands the frame back on every pass, also when there is nobody to aim at; otherwise the
        // loop would never let go.
        co_await NextFrame();
    }
}

// The clip and the wait must agree: GameDiff 2 plays at 1.3 and waits the 0.7 s set in Start,
// GameDiff 0 plays at 1 and waits 1 s.
float AI_Vovuvad::GetEnmeyShotAnimaTime() {
    const int d = Helper::GameDiff();
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* s = anim->state(kShotClip)) s->speed = d == 0 || d == 1 ? 1.0f : 1.3f;
    return wait;
}

bool AI_Vovuvad::playerDead() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    return pm && pm->Die;
}

// ---- doors ----

void AI_Vovuvad::DoorOpen() { HunterDoors::Vovuvad().DoorOpen(*this); }

void AI_Vovuvad::NormalDoor(GameObject* door, const std::string& openClip) {
    HunterDoors::Vovuvad().NormalDoor(*this, door, openClip);
}

void AI_Vovuvad::LockDoor(GameObject* door, const std::string& lockedClip) {
    HunterDoors::Vovuvad().LockDoor(*this, door, lockedClip);
}

void AI_Vovuvad::LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                                  const std::string& closeClip) {
    HunterDoors::Vovuvad().LockSecurityDoor(*this, door, lockedClip, openClip, closeClip);
}

// Moves the door and the clip name into the shared routine, which still needs them after the
// caller's own have gone.
Routine AI_Vovuvad::CloseSecurityDoor(Ref<GameObject> door, std::string closeClip) {
    return HunterDoors::CloseSecurityDoor(*this, std::move(door), std::move(closeClip));
}

void AI_Vovuvad::AfterOpenDoor() { HunterDoors::Vovuvad().AfterOpenDoor(*this); }

void AI_Vovuvad::AfterOpenDoorSpeed(float speed) { HunterDoors::Vovuvad().AfterOpenDoorSpeed(*this, speed); }

void AI_Vovuvad::ResetDoorRay() { HunterDoors::ResetDoorRay(*this); }

DoorHunter::State AI_Vovuvad::doorState() {
    // Filled by position, so the eleven values must stand in the order State declares, the same as
    // in Vethra's list; the shared door code treats both hunters alike.
    return {SeeDoor,    SeeLockedDoor, StopSeeLockedDoor,      OpenDoorTime, SeePlayer, FollowPlayer,
            lostTarget, HearObj,       FindPlayerHideOnCloset, WalkSpeed,    RunSpeed};
}

NavMeshAgent* AI_Vovuvad::doorAgent() { return AI.get(); }

Animation* AI_Vovuvad::doorClips() { return Animation_Ani.get(); }

GameObject* AI_Vovuvad::doorRayOrigin() { return DoorRay.get(); }

int AI_Vovuvad::doorMask() {
    const hh::game::Tavik_Helper* helper = Tavik_Helper.get();
    // No helper gives an empty mask, so the door ray has no layer to look at.
    return helper ? helper->Door_Mask : 0;
}

void AI_Vovuvad::doorMusicRule() { HuntingMusic(); }

void AI_Vovuvad::doorShutLater(GameObject* door, const std::string& closeClip) {
    // The bare pointer becomes a Ref in the by-value parameter, before any waiting begins.
    StartCoroutine(CloseSecurityDoor(door, closeClip));
}

}  // namespace hh::game
