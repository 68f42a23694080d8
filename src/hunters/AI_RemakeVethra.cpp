/*
 * Drives the hunter through flags shared by a per-frame half and a physics half. HutingPlayer
 * turns a sighting into a chase, then a look around, then a new search point; MainAI measures the
 * distance and turns the same flags into clips and movement orders. DropDymanite runs beside them
 * as a coroutine and uses ShootTomato to take over from both. HitPlayer and SpawnRagdoll are
 * latches that stop a catch or a knock-down from repeating until NextSearchPos or ResetAllDate
 * clears them. Door work is handed to the shared HunterDoors code, which reaches this class
 * through the door overrides at the end.
 */
#include "hunters/AI_RemakeVethra.h"

#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/HunterChase.h"
#include "hunters/RemakeVethraRagDoll.h"
#include "hunters/VethraRagDoll.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemNum.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_RemakeVethra) {
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(AI);
    HH_FIELD(PlayerManager);
    HH_FIELD(HurtingMusic);
    HH_FIELD(AI_Vovuvad);
    HH_FIELD(ItemsManager);
    HH_FIELD(PickUp);
    HH_FIELD(Animation_Ani);
    HH_FIELD(RagdollText);
    HH_FIELD(ShotRagdollText);
    HH_FIELD(SplitBody);
    HH_FIELD(AnimaControll);
    HH_FIELD(DoorRay);
    HH_FIELD(Player);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(FollowPoint);
    HH_FIELD(AllSearchPos);
    HH_FIELD(VethraRestartPos);
    HH_FIELD(DropPos);
    HH_FIELD(All_HandObj);
    HH_FIELD(Target);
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
    HH_FIELD(ItemID);
    HH_FIELD(HoldItemTime);
    HH_FIELD(SeePlayer);
    HH_FIELD(FollowPlayer);
    HH_FIELD(lostTarget);
    HH_FIELD(HearObj);
    HH_FIELD(MomDie);
    HH_FIELD(FindPlayerHideOnBed);
    HH_FIELD(FindPlayerHideOnCloset);
    HH_FIELD(FacePlayer);
    HH_FIELD(HitPlayer);
    HH_FIELD(SpawnRagdoll);
    HH_FIELD(DieByArrow);
    HH_FIELD(DieByShotGun);
    HH_FIELD(SeeDoor);
    HH_FIELD(SeeLockedDoor);
    HH_FIELD(StopSeeLockedDoor);
    HH_FIELD(HaveItem);
    HH_FIELD(ShootTomato);
    HH_FIELD(PickAble);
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
    HH_OP(DieWithShotWeapon);
    HH_OP(ItemTaken);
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

// She answers the noises meant for Vethra.
constexpr const char* kNoiseMarker = "VethraHear";
// Used both to play the clip and to set its speed, so the two always concern the same clip.
constexpr const char* kThrowClip = "tomato";

const std::string& nameOf(const std::vector<std::string>& names, int id) {
    // Static because the function returns a reference: the fallback for an id outside the list has
    // to outlive the call.
    static const std::string none;
    return id >= 0 && id < int(names.size()) ? names[size_t(id)] : none;
}

}  // namespace

// ---- lifecycle ----

void AI_RemakeVethra::Start() {
    diff = Settings::GetInt("Diff");
    if (Helper::GetVethraType() == 1) {
        // The shorter wait goes with the faster clip: from difficulty 2 up, GetEnmeyShotAnimaTime
        // plays the throw at 1.3 times its speed, so she stands for 0.7 s instead of 1 s.
        wait = diff == 0 || diff == 1 ? 1.0f : 0.7f;
        wait1 = 0.1f;
    }
    WalkSpeed = Helper::GetEnemyNormalWalkSpeed();
    WalkAnimaSpeed = Helper::GetEnemyNormalWalkSpeedAnima();
    RunSpeed = Helper::GetEnemySpeed();
    RunAnimaSpeed = Helper::GetEnemyAnimaSpeed();
    if (NavMeshAgent* agent = AI.get()) {
        agent->setEnabled(true);
        if (Settings::GetInt("SuperSpeedY") == 1) agent->acceleration = 300;
    }
    ResetAllDate();
    NextSearchPos();
}

void AI_RemakeVethra::OnEnable() {
    // Despite its name this flag gates the tomato loop, not the picking up of items. It has to be
    // set before the coroutine starts, because DropDymanite returns at once when it is false.
    PickAble = Helper::GetVethraType() == 1;
    StartCoroutine(DropDymanite());
}

void AI_RemakeVethra::Update() {
    HutingPlayer();
    // Runs before GetPlayer and leaves DieByShotGun set, so a hunter shot in this frame cannot
    // catch the player in it.
    VethraDie();
    GetPlayer();
    // Last, so an item a catch or a knock-down lets go of is put down in this same frame.
    countHeldItem();
}

void AI_RemakeVethra::FixedUpdate() {
    MainAI();
    FaceTarget();
    if (HunterDoors::RemakeVethra().Handles(ShootTomato)) DoorOpen();
}

// ---- resets ----

void AI_RemakeVethra::ResetAllDate() {
    MomDie = SeePlayer = ShootTomato = false;
    FindPlayerHideOnBed = FindPlayerHideOnCloset = FacePlayer = HitPlayer = SpawnRagdoll = false;
    DieByShotGun = DieByArrow = FollowPlayer = HearObj = lostTarget = false;
    // Far outside kCatchDistance, so a distance left from before the reset cannot count as a catch
    // before MainAI measures again.
    DistanceForPlayer = 100;
    SearchTime = 0;
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    gameObject().setTag("RemakeVethra");
    // An enabled agent steers the transform itself, so it is switched off for the jump to the
    // restart point and on again at the new place.
    enable(AI.get(), false);
    if (!VethraRestartPos.empty())
        if (GameObject* start = VethraRestartPos[0].get()) transform().setPosition(start->transform().position());
    enable(AI.get(), true);
    HuntingMusic();
}

void AI_RemakeVethra::NextSearchPos() {
    HuntingMusic();
    enable(GetComponent<CapsuleCollider>(), true);
    if (GameObject* body = AnimaControll.get()) enable(body->GetComponent<CapsuleCollider>(), true);
    ShootTomato = FacePlayer = HitPlayer = SpawnRagdoll = DieByArrow = DieByShotGun = false;
    FollowPlayer = HearObj = lostTarget = MomDie = false;
    SearchTime = 0;
    const int count = int(AllSearchPos.size());
    // RanI leaves its upper bound out, so the index runs from 0 to count - 1. With an empty list
    // the test below fails, and Target keeps its former value.
    const int index = Helper::RanI(0, count);
    if (index < count)
        if (GameObject* p = AllSearchPos[size_t(index)].get()) Target = p->transform().position();
}

void AI_RemakeVethra::HuntingMusic() {
    const hh::game::AI_Vovuvad* other = AI_Vovuvad.get();
    // The other hunter counts only while he is active as well as chasing, so a FollowPlayer left
    // set on a hidden one does not hold the music.
    chase::MusicRule(HurtingMusic.get(), other && other->FollowPlayer && other->gameObject().activeInHierarchy());
}

// ---- every frame ----

void AI_RemakeVethra::HutingPlayer() {
    const float dt = Time::deltaTime();
    // MomDie starts a chase without a sighting. It does not take the early return below, but the
    // timer is put back to 0 in each frame, so the chase does not run out while MomDie stays set.
    if (SeePlayer || MomDie) {
        if (const hh::game::PlayerManager* pm = PlayerManager.get(); pm && pm->HideOnCloset)
            FindPlayerHideOnCloset = true;
        NoSeeWhenHutingTime = 0;
        if (!FollowPlayer) {
            lostTarget = false;
            FollowPlayer = true;
        }
        if (hh::game::HutingMusic* music = HurtingMusic.get()) {
            if (!music->HuntingStart && FollowPlayer && SeePlayer) music->MStart();
            if (MomDie) music->MStart();
        }
        // A sighting outranks a noise: the marker is removed along with HearObj, so she does not
        // turn back to it once the chase is over.
        if (GameObject* marker = scene().Find(kNoiseMarker)) scene().Destroy(marker);
        HearObj = false;
        if (SeePlayer) return;
    }
    if (FollowPlayer) {
        NoSeeWhenHutingTime += dt;
        // The timer is not put back to 0 when the chase ends, because the look around below goes
        // on counting from it.
        if (NoSeeWhenHutingTime > kLoseChase) {
            FindPlayerHideOnCloset = false;
            FollowPlayer = false;
            lostTarget = true;
            HuntingMusic();
        }
    }
    if (!SeePlayer && lostTarget) {
        NoSeeWhenHutingTime += dt;
        // The limit is measured from the last sighting, not from the end of the chase: the chase
        // ends past 8 s and this passes at 12 s, which leaves about 4 s of looking around.
        if (NoSeeWhenHutingTime > kLoseLook) {
            lostTarget = false;
            NoSeeWhenHutingTime = 0;
            SearchTime = 0;
            NextSearchPos();
        }
    }
}

void AI_RemakeVethra::VethraDie() {
    // A dart does nothing to her; only a shot, a blast or the tub.
    if (!DieByShotGun || SpawnRagdoll) return;
    DistanceForPlayer = 100;
    // DieByShotGun stays set after this, so it is this latch that keeps the next frame from
    // spawning a second body.
    SpawnRagdoll = true;
    // A negative time makes countHeldItem put the item down whatever was left of the 30 s. With
    // empty hands it has no effect, since HaveItem is tested first.
    HoldItemTime = -1;
    if (GameObject* body = AnimaControll.get()) body->setTag("Untagged");
    HuntingMusic();
    DieWithShotWeapon();
    SeePlayer = FollowPlayer = false;
}

void AI_RemakeVethra::DieWithShotWeapon() {
    MomDie = false;
    if (GameObject* model = SplitBody.get()) {
        GameObject* body = scene().Instantiate(*model, transform().position(), transform().rotation());
        if (body) {
            // The copy is switched on explicitly, so the model itself can be kept inactive in the
            // scene.
            body->SetActive(true);
            if (auto* split = body->GetComponent<RemakeVethraRagDoll>())
                split->SetData(VethraRestartPos, &gameObject(), VethraRagDoll::ShotExtraTime(diff));
        }
    }
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) helper->RagText(ShotRagdollText);
}

void AI_RemakeVethra::GetPlayer() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) return;
    // Taken once, before either catch. After a catch on foot it is still true, and the pm->Die
    // test below is what keeps the bed catch from following in the same frame.
    const bool able = !DieByShotGun && !DieByArrow && !HitPlayer;
    if (chase::CatchesOnFoot(pm, DistanceForPlayer, kCatchDistance, SeePlayer, able)) {
        FacePlayer = HitPlayer = true;
        pm->Die = true;
        HoldItemTime = -1;
        StartCoroutine(PlayerDead(false));
    }
    if (!pm->Die && FindPlayerHideOnBed && able) {
        if (AgentStopped(AI.get())) FacePlayer = true;
        // MainAI counts SearchTime only while she stands still, so this means 3 s beside the bed,
        // not 3 s since she found the player. It must stay below kSearchWait, or NextSearchPos
        // would send her away first.
        if (SearchTime > kBedCatchTime) {
            if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
            HitPlayer = true;
            pm->Die = true;
            HoldItemTime = -1;
            StartCoroutine(PlayerDead(true));
        }
    }
}

Routine AI_RemakeVethra::PlayerDead(bool bed) {
    if (Animation* anim = Animation_Ani.get()) anim->Play(bed ? "lookBed" : "Attact");
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    // The conditional yields the member itself, so the one assignment sets whichever of the two
    // flags `bed` selects.
    if (hh::game::GameControll* gc = GameControll.get()) (bed ? gc->LookatRemakeVethraBed : gc->LookatRemakeVethra) = true;
    co_return;
}

// ---- the item she holds ----

std::string AI_RemakeVethra::PickUpMessage(int lan, const std::string& eng, const std::string& ch,
                                           const std::string& jp) {
    switch (lan) {
        case 0:
            return "Vethra pick up your " + eng;
        case 1:
            return "Vethra捡走了你的 " + ch;
        case 2:
            return "Vethra" + jp + "を拾っていった";
        default:
            return "";
    }
}

void AI_RemakeVethra::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    // An object marked for destruction can still report contacts until it is really removed, so it
    // is refused here.
    if (HaveItem || !item.CompareTag("Items") || item.destroyPending()) return;
    const GameObject* parent = item.parent();
    if (!parent || parent->name() != "All_SpawnPos") return;
    const ItemNum* num = item.GetComponent<ItemNum>();
    if (!num) return;
    pickUp(item, num->ItemID);
}

void AI_RemakeVethra::pickUp(GameObject& item, int id) {
    // Only the hand slots can be held; the lighter and the like stay where they lie.
    if (id < 0 || id >= int(All_HandObj.size())) return;
    HoldItemTime = kHoldTime;
    ItemID = id;
    Show(All_HandObj[size_t(id)], true);
    HaveItem = true;
    const int lan = Settings::GetInt("Lan");
    if (const hh::game::ItemsManager* im = ItemsManager.get()) {
        const std::string text = PickUpMessage(lan, nameOf(im->ItemsName_Eng, id), nameOf(im->ItemsName_CH, id),
                                               nameOf(im->ItemsName_JP, id));
        // In a language other than 0, 1 or 2 the text is empty and no message is shown, but the
        // item is taken all the same.
        if (hh::game::PickUp* pick = PickUp.get(); pick && !text.empty()) pick->TextRemakeVethraShow(text);
    }
    scene().Destroy(&item);
}

void AI_RemakeVethra::countHeldItem() {
    // HoldItemTime means something only while HaveItem is set; without this test a leftover value
    // below 0 would put an item down in every frame.
    if (!HaveItem) return;
    HoldItemTime -= Time::deltaTime();
    if (HoldItemTime < 0) putItemDown();
}

void AI_RemakeVethra::putItemDown() {
    HaveItem = false;
    if (ItemID >= 0 && ItemID < int(All_HandObj.size())) Show(All_HandObj[size_t(ItemID)], false);
    hh::game::ItemsManager* im = ItemsManager.get();
    GameObject* item = im ? im->SpawnObj(ItemID, DropPos, false).get() : nullptr;
    if (!item) return;
    // She does not kick away what she just put down.
    Collider* mine = GetComponent<CapsuleCollider>();
    Collider* its = item->GetComponent<Collider>();
    // This concerns just this pair of colliders, so the item still collides with everything else.
    if (mine && its) Physics::IgnoreCollision(*its, *mine);
}

// Unlike putItemDown this spawns nothing, because the item has gone to the player. Clearing
// HaveItem is what stops the countdown.
void AI_RemakeVethra::ItemTaken() {
    HaveItem = false;
    if (ItemID >= 0 && ItemID < int(All_HandObj.size())) Show(All_HandObj[size_t(ItemID)], false);
    HoldItemTime = 0;
}

// ---- every physics step ----

void AI_RemakeVethra::MainAI() {
    NavMeshAgent* agent = AI.get();
    // She stops a little farther off when the player was found in a bed or closet.
    if (agent) agent->stoppingDistance = FindPlayerHideOnBed || FindPlayerHideOnCloset ? 1.1f : 0.8f;
    DistanceForPlayer = chase::PlayerDistance(transform(), Player.get(), FollowPlayer, HitPlayer);
    // The clip's pace follows the agent's speed. The comparison is exact, so it picks the running
    // pace only if the agent was given RunSpeed itself; any other speed gets the walking pace.
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* walk = anim->state("Walk"))
            walk->speed = agent && agent->speed == RunSpeed ? RunAnimaSpeed : WalkAnimaSpeed;

    // The shock, the catch and the throw play their own clips, and a cross-fade here would replace
    // them. SearchTime stands still meanwhile too.
    if (!DieByArrow && !HitPlayer && !ShootTomato) {
        if (!AgentStopped(agent)) {
            SearchTime = 0;
            crossFade(Animation_Ani, "Walk");
        } else {
            // One walking step puts this back to 0, so the 8 s are unbroken standing time.
            // NextSearchPos then clears lostTarget and HearObj, so the clip chosen below in that
            // same step is "idle".
            SearchTime += Time::deltaTime();
            if (SearchTime > kSearchWait) NextSearchPos();
            crossFade(Animation_Ani, lostTarget || HearObj ? "Look" : "idle");
        }
    }

    const hh::game::PlayerManager* pm = PlayerManager.get();
    chase::Orders o;
    o.chasing = FollowPlayer || SeePlayer || MomDie;
    o.playerHidden = FindPlayerHideOnCloset || (pm && pm->PlayerHide) || FindPlayerHideOnBed;
    o.lostTarget = lostTarget;
    o.marker = kNoiseMarker;
    o.player = Player.get();
    o.lastPos = PlayerLastPos.get();
    o.target = Target;
    o.walk = WalkSpeed;
    o.run = RunSpeed;
    // Gathers the states in which the normal orders must not move her, among them the door states
    // and the throw, whose ends are decided elsewhere.
    const bool held = playerDead() || SeeDoor || SeeLockedDoor || DieByArrow || HitPlayer || ShootTomato;
    chase::Move(scene(), agent, held, HearObj, o);
}

void AI_RemakeVethra::FaceTarget() {
    // Set for a catch, a stop beside the bed and a throw, so the turning goes on over several
    // physics steps instead of in one call.
    if (!FacePlayer) return;
    if (GameObject* point = FollowPoint.get()) Helper::FaceTarget(&point->transform(), &transform());
}

// ---- the tomato loop ----

Routine AI_RemakeVethra::DropDymanite() {
    const auto able = [this] { return !HitPlayer && !DieByShotGun && !DieByArrow; };
    for (;;) {
        // Ends the coroutine instead of pausing it; the loop runs again only after OnEnable starts
        // a new one.
        if (!PickAble || playerDead()) co_return;
        if (SeePlayer && FollowPlayer && able()) {
            co_await Seconds(Helper::EnmeyShotTimeForDiff());
            // Everything is tested again because the player may have got away, or she may have
            // been hit, during the wait. If so, no tomato is thrown, but the lines after this
            // block still run.
            if (FollowPlayer && SeePlayer && able() && !playerDead()) {
                FacePlayer = ShootTomato = true;
                if (Animation* anim = Animation_Ani.get()) anim->Play(kThrowClip);
                co_await Seconds(GetEnmeyShotAnimaTime());
            }
            FacePlayer = false;
            co_await Seconds(wait1);
            // The chase may have ended during the throw, so the speed is chosen from FollowPlayer
            // as it is now. ShootTomato is let go last: at difficulty 0 it has been up for 1 + 0.1
            // s, at difficulty 2 for 0.7 + 0.1 s.
            AfterOpenDoorSpeed(FollowPlayer ? RunSpeed : WalkSpeed);
            ShootTomato = false;
        }
        // Without this the loop would never give control back while no player is in sight.
        co_await NextFrame();
    }
}

// More than a getter: it also sets the speed of the throw clip, so it has to be called for the
// throw even if the wait is known.
float AI_RemakeVethra::GetEnmeyShotAnimaTime() {
    if (Animation* anim = Animation_Ani.get())
        if (AnimationState* s = anim->state(kThrowClip)) s->speed = diff >= 2 ? 1.3f : 1.0f;
    return wait;
}

bool AI_RemakeVethra::playerDead() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    // Without a player manager the player counts as alive.
    return pm && pm->Die;
}

// ---- doors ----

void AI_RemakeVethra::DoorOpen() { HunterDoors::RemakeVethra().DoorOpen(*this); }

// This and the neighbouring door methods only forward, with her own door rules from
// RemakeVethra(); the rules themselves are shared with other hunters.
void AI_RemakeVethra::NormalDoor(GameObject* door, const std::string& openClip) {
    HunterDoors::RemakeVethra().NormalDoor(*this, door, openClip);
}

void AI_RemakeVethra::LockDoor(GameObject* door, const std::string& lockedClip) {
    HunterDoors::RemakeVethra().LockDoor(*this, door, lockedClip);
}

void AI_RemakeVethra::LockSecurityDoor(GameObject* door, const std::string& lockedClip, const std::string& openClip,
                                       const std::string& closeClip) {
    HunterDoors::RemakeVethra().LockSecurityDoor(*this, door, lockedClip, openClip, closeClip);
}

// The door and the clip name are taken by value because the coroutine can outlive the caller's
// arguments; a reference could dangle by the time the door shuts.
Routine AI_RemakeVethra::CloseSecurityDoor(Ref<GameObject> door, std::string closeClip) {
    return HunterDoors::CloseSecurityDoor(*this, std::move(door), std::move(closeClip));
}

void AI_RemakeVethra::AfterOpenDoor() { HunterDoors::RemakeVethra().AfterOpenDoor(*this); }

void AI_RemakeVethra::AfterOpenDoorSpeed(float speed) { HunterDoors::RemakeVethra().AfterOpenDoorSpeed(*this, speed); }

void AI_RemakeVethra::ResetDoorRay() { HunterDoors::ResetDoorRay(*this); }

DoorHunter::State AI_RemakeVethra::doorState() {
    // Filled by position, so the order must match the members of State. Most neighbours are bool,
    // and two of them swapped would still compile.
    return {SeeDoor,    SeeLockedDoor, StopSeeLockedDoor,      OpenDoorTime, SeePlayer, FollowPlayer,
            lostTarget, HearObj,       FindPlayerHideOnCloset, WalkSpeed,    RunSpeed};
}

NavMeshAgent* AI_RemakeVethra::doorAgent() { return AI.get(); }

Animation* AI_RemakeVethra::doorClips() { return Animation_Ani.get(); }

GameObject* AI_RemakeVethra::doorRayOrigin() { return DoorRay.get(); }

int AI_RemakeVethra::doorMask() {
    const hh::game::Tavik_Helper* helper = Tavik_Helper.get();
    // A mask of 0 selects no layer, so without the helper a ray cast with it finds no door.
    return helper ? helper->Door_Mask : 0;
}

void AI_RemakeVethra::doorMusicRule() { HuntingMusic(); }

void AI_RemakeVethra::doorShutLater(GameObject* door, const std::string& closeClip) {
    // The raw pointer becomes a Ref here, and the coroutine belongs to this component.
    StartCoroutine(CloseSecurityDoor(door, closeClip));
}

}  // namespace hh::game
