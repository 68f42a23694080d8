/*
 * Drives a nav agent between wander points, after the player, or to a flight point, and moves one
 * item at a time from hand or floor to another place. Update runs each frame: it sets the speed,
 * measures the distance to Pos, frees a stuck flight, handles standing or running, then hands the
 * agent its destination. Contact comes in through OnTriggerEnter, which ends in Flee when
 * something was touched or taken. The two sides meet in Pos, Afraid, HaveItem and FollowPlayer, so
 * a change to one of these flags takes effect in the next Update.
 */
#include "creatures/AI_Rat.h"

#include <cmath>

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/CameraShaker.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemNum.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_Rat) {
    HH_FIELD(PlayerManager);
    HH_FIELD(DropPos);
    HH_FIELD(All_RatObj);
    HH_FIELD(GameControll);
    HH_FIELD(PickUp);
    HH_FIELD(ItemsManager);
    HH_FIELD(Shake);
    HH_FIELD(Pos);
    HH_FIELD(isMoving);
    HH_FIELD(SearchTime);
    HH_FIELD(AllSearchPos);
    HH_FIELD(AllFloor2Pos);
    HH_FIELD(AllFloor1Pos);
    HH_FIELD(AllCellarPos);
    HH_FIELD(AI);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(Afraid);
    HH_FIELD(ItemID);
    HH_FIELD(HaveItem);
    HH_FIELD(SeePlayer);
    HH_FIELD(FollowPlayer);
    HH_FIELD(DistanceForTarget);
    HH_FIELD(Die);
    HH_OP(NextNavPos);
    HH_OP(Flee);
    HH_OP(DropItem);
    HH_OP(Killed);
}

namespace {

// Stands for "no goal near". It must stay above kDropReach, or a rat with nothing to reach would
// pass the tests for dropping and calming down.
constexpr float kFarAway = 100;
constexpr float kClipFade = 0.3f;

// An index outside the list or an empty entry is skipped, so an item number without a model just
// shows nothing.
void show(const std::vector<Ref<GameObject>>& list, int i, bool on) {
    if (i < 0 || i >= int(list.size())) return;
    if (GameObject* o = list[size_t(i)].get()) o->SetActive(on);
}

// The index is valid only as long as RanI leaves its upper bound out. Callers keep their old goal
// when this gives null.
GameObject* pickPoint(const std::vector<Ref<GameObject>>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(Tavik_Helper::RanI(0, int(list.size())))].get();
}

}  // namespace

std::string AI_Rat::StoleText(int lan, const std::string& item) {
    switch (lan) {
        case 0: return "Evil Rat stole your " + item;
        case 1: return "邪恶老鼠抢走了你的 " + item;
        case 2: return "悪いネズミが君のを盗んだんだ ... " + item;
        default: return "";
    }
}

std::string AI_Rat::PickUpText(int lan, const std::string& item) {
    switch (lan) {
        case 0: return "Evil Rat pick up your " + item;
        case 1: return "邪恶老鼠捡走了你的 " + item;
        case 2: return "邪悪なネズミがあなたの" + item + "を拾っていった";
        default: return "";
    }
}

void AI_Rat::Start() {
    if (hh::game::ItemsManager* im = ItemsManager.get())
        for (const auto& model : All_RatObj) im->OutLineOrNot(model);
    AnimaControll = GetComponent<Animation>();
    Player = scene().Find("Player");
    // The player is switched off while waking in bed, where a lookup by name does not find them.
    if (!Player && PlayerManager) Player = &PlayerManager->gameObject();
    // Sets Pos before the first Update, which would otherwise send the agent to a default
    // position.
    NextNavPos();
}

// With no point to pick, Pos stays as it was. Afraid and HaveItem are left alone, so a rat that
// still carries something takes it along to the wander point and can drop it there.
void AI_Rat::NextNavPos() {
    SeePlayer = FollowPlayer = false;
    SearchTime = 0;
    if (GameObject* p = pickPoint(AllSearchPos)) Pos = p->transform().position();
}

// The storeys are 3 m apart, closer than the drop's reach: a goal above or below is not reached
// however near, or the rat would drop its loot on the floor it fled from.
float AI_Rat::distanceToGoal() const {
    // A point 1 m aside and 3 m up is about 3.2 m away, inside kDropReach; its height of 3 is over
    // 1.5, so 100 is returned instead.
    const Vector3 way = Pos - transform().position();
    return std::fabs(way.y) > kOtherStorey ? kFarAway : way.magnitude();
}

bool AI_Rat::playerDead() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    return pm && pm->Die;
}

void AI_Rat::crossFade(const char* clip) {
    if (Animation* a = AnimaControll.get()) a->CrossFade(clip, kClipFade);
}

// ---- every frame ----

void AI_Rat::Update() {
    // Killed leaves the carried item alone; it is let go here, in the first Update after death.
    // The early return also keeps the idle and run clips from replacing the death clip.
    if (Die) {
        if (HaveItem && !dropped_) {
            dropped_ = true;
            DropItem();
        }
        return;
    }
    NavMeshAgent* agent = AI.get();
    // SeePlayer alone does not raise the speed. FollowPlayer is set at the end of this method, so
    // the run begins one frame after the sighting.
    if (agent) agent->speed = Afraid || FollowPlayer ? kRunSpeed : kWalkSpeed;

    DistanceForTarget = HaveItem || Afraid ? distanceToGoal() : kFarAway;
    // Comes after the distance is measured and before it is tested: the call reads
    // DistanceForTarget and renews it after a warp.
    slipWhenStuck(agent);
    // The limit is on the squared speed, so standing means slower than 0.00001 m/s. A missing or
    // disabled agent counts as standing too.
    const bool still = !agent || !agent->enabled() || agent->velocity().sqrMagnitude() < 1e-10f;
    if (still) {
        isMoving = false;
        SearchTime += Time::deltaTime();
        // The drop waits until the rat stands; running past within 4 m of the goal lets nothing
        // go. Both tests use the distance measured above, so one frame can drop the item and end
        // the flight.
        if (HaveItem && DistanceForTarget < kDropReach) DropItem();
        if (DistanceForTarget < kDropReach) Afraid = false;
        if (SearchTime > kSearchWait) NextNavPos();
        crossFade("Idle2");
    } else {
        SearchTime = 0;
        isMoving = true;
        crossFade("Ratrun");
    }

    if (playerDead()) {
        if (agent) agent->setEnabled(false);
        return;
    }
    if (!agent) return;
    // Undoes the switch-off above once the player lives again.
    agent->setEnabled(true);
    // Flight and a carried item outrank the player. FollowPlayer outlasts the sighting: it holds
    // until NextNavPos or Flee clears it, for instance after 5 s of standing.
    if ((!FollowPlayer && !SeePlayer) || Afraid || HaveItem) {
        agent->SetDestination(Pos);
        return;
    }
    FollowPlayer = true;
    const hh::game::PlayerManager* pm = PlayerManager.get();
    // A hidden player is not tracked; the rat heads for the last known place instead.
    GameObject* goal = pm && pm->PlayerHide ? PlayerLastPos.get() : Player.get();
    if (goal) agent->SetDestination(goal->transform().position());
}

// A closed door stops its path but not a rat: when its flight has come no nearer for a while it
// squeezes through the gap under the door and comes out at its flight point.
void AI_Rat::slipWhenStuck(NavMeshAgent* agent) {
    if (!agent || !agent->enabled() || !Afraid) {
        stuckTime_ = 0;
        return;
    }
    const float d = (Pos - transform().position()).magnitude();
    // Progress is measured from the best distance so far, not from the last frame. With closest_
    // at 6, reaching 5.9 still counts as stuck, while 5.7 is stored and restarts the clock.
    if (d < closest_ - kProgress) {
        closest_ = d;
        stuckTime_ = 0;
        return;
    }
    stuckTime_ += Time::deltaTime();
    // A flight already within 4 m on the right storey needs no warp. One right above or below its
    // point reads 100 here and does get it.
    if (stuckTime_ <= kSlipTime || !(DistanceForTarget >= kDropReach)) return;
    agent->Warp(Pos);
    stuckTime_ = 0;
    closest_ = 0;
    DistanceForTarget = distanceToGoal();
}

// HaveItem is cleared before the copy is spawned, so if no copy comes back the item is gone and
// the rat is free to take another.
void AI_Rat::DropItem() {
    HaveItem = false;
    show(All_RatObj, ItemID, false);
    hh::game::ItemsManager* im = ItemsManager.get();
    GameObject* copy = im ? im->SpawnObj(ItemID, DropPos, true).get() : nullptr;
    if (!copy) return;
    // Its own mouth must not take the item straight back.
    Collider* item = copy->GetComponent<Collider>();
    if (!item) return;
    std::vector<Collider*> own;
    gameObject().GetComponentsInChildren<Collider>(own, true);
    for (Collider* c : own) Physics::IgnoreCollision(*item, *c);
}

// Safe to call while an item is carried, since HaveItem is kept for Update to act on. The agent
// goes off so that the body stays where it fell.
void AI_Rat::Killed(const std::string& clip) {
    Die = true;
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
    if (NavMeshAgent* agent = AI.get()) agent->setEnabled(false);
    if (auto* clips = GetComponent<Animation>()) clips->Play(clip);
}

// ---- contact ----

void AI_Rat::OnTriggerEnter(Collider& other) {
    if (Die) return;
    GameObject& body = other.gameObject();
    if (body.name() == "Player") {
        // The squeal doubles as a lock: touchPlayer starts it, and further touches are ignored
        // until it ends. Without a voice, each entry counts.
        const AudioSource* voice = GetComponent<AudioSource>();
        if (!voice || !voice->isPlaying()) touchPlayer();
        return;
    }
    // The tag alone is not enough; the item must also hang directly under All_SpawnPos.
    const GameObject* parent = body.parent();
    if (!HaveItem && body.CompareTag("Items") && parent && parent->name() == "All_SpawnPos") pickUpLoose(body);
}

// The flight follows even when nothing was in the hand or the rat's mouth was already full.
void AI_Rat::touchPlayer() {
    stealFromHand();
    Tavik_Helper::VethraHearing(&gameObject());
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
    if (CameraShaker* shake = Shake.get()) shake->ShakeOnce(kShake[0], kShake[1], kShake[2], kShake[3]);
    Flee();
}

void AI_Rat::stealFromHand() {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im || HaveItem) return;
    const int held = Tavik_Helper::BoolExistsOnArray(im->All_Item_Bool);
    if (held < 0) return;
    if (hh::game::PickUp* pick = PickUp.get())
        if (GameObject* drop = pick->Drop_Button.get()) drop->SetActive(false);
    // The slot is emptied before the rat takes the number over. The message comes after carry
    // because it names the item by ItemID.
    im->ClearSlot(held);
    carry(held);
    im->DisableGun();
    showMessage(true);
}

void AI_Rat::pickUpLoose(GameObject& item) {
    const auto* number = item.GetComponent<ItemNum>();
    // Only the hand's items have a place in its mouth; the few kept outside the slots stay put.
    if (!number || number->ItemID < 0 || number->ItemID >= kItemCount) return;
    carry(number->ItemID);
    showMessage(false);
    Flee();
    // Destroyed last, because the number read above belongs to this very object.
    scene().Destroy(&item);
}

void AI_Rat::carry(int id) {
    ItemID = id;
    show(All_RatObj, id, true);
    HaveItem = true;
    // Arms the drop at death again for the new item.
    dropped_ = false;
}

void AI_Rat::showMessage(bool stolen) {
    const hh::game::ItemsManager* im = ItemsManager.get();
    hh::game::PickUp* pick = PickUp.get();
    if (!im || !pick) return;
    const int lan = Settings::GetInt("Lan");
    const std::string name = im->DisplayName(ItemID, lan);
    const std::string text = stolen ? StoleText(lan, name) : PickUpText(lan, name);
    if (!text.empty()) pick->TextRatShow(text);
}

void AI_Rat::Flee() {
    SeePlayer = FollowPlayer = false;
    SearchTime = 0;
    const hh::game::GameControll* gc = GameControll.get();
    // Never the player's own storey: from the cellar up, from the ground floor up or down, else down.
    const std::vector<Ref<GameObject>>* floor = &AllCellarPos;
    // The cellar flag is tested first and wins if both are set. With neither set the goal is a
    // cellar point.
    if (gc && gc->OnCellar)
        floor = Tavik_Helper::RanI(0, 2) == 0 ? &AllFloor1Pos : &AllFloor2Pos;
    else if (gc && gc->OnFloor1)
        floor = Tavik_Helper::RanI(0, 2) == 0 ? &AllFloor2Pos : &AllCellarPos;
    // An empty list leaves the old goal in place, yet the flight still starts.
    if (GameObject* p = pickPoint(*floor)) Pos = p->transform().position();
    Afraid = true;
    // Starts at 10000, so the first distance measured counts as progress and the stuck clock
    // begins from there.
    closest_ = kFarAway * kFarAway;
    stuckTime_ = 0;
}

}  // namespace hh::game
