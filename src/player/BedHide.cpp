/*
 * Moves the player into and out of a lying place and handles the start button at the helicopter's
 * seat. The trigger callbacks keep CanBeUse, Update turns a tap into Interaction, and Interaction
 * does what both directions share before it calls lieDown or getUp. Hide changes only inside those
 * two, so the shared steps still read the state being left. A start goes through pressStart to a
 * coroutine on EscapeManager. Crash and ResetData end a stay without going through Interaction.
 */
#include "player/BedHide.h"

#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "escape/EscapeManager.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(BedHide) {
    HH_FIELD(CrashOutPos);
    HH_FIELD(EscapeManager);
    HH_FIELD(ItemsManager);
    HH_FIELD(GameControll);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(PlayerManager);
    HH_FIELD(OutBed);
    HH_FIELD(HideBed);
    HH_FIELD(Player);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(StartButton);
    HH_FIELD(HideBedSounds);
    HH_FIELD(OutBedSounds);
    HH_FIELD(Hide);
    HH_FIELD(CanBeUse);
    HH_FIELD(IsHeli);
    HH_OP(Interaction);
    HH_OP(Crash);
    HH_OP(ResetData);
}

namespace {

constexpr const char* kSeatName = "Trigger4";

bool isPlayerBody(const Collider& other) { return other.gameObject().name() == "Player"; }

}  // namespace

// `view` is written only for a known name; on false it keeps its old value, and Interaction then
// leaves the player's look alone.
bool BedHide::ViewFor(const std::string& placeName, Vector2& view) {
    if (placeName == "Trigger2") view = {-90, 0};
    else if (placeName == "Trigger") view = {180, 0};
    else if (placeName == "Trigger3") view = {90, 0};
    else if (placeName == kSeatName) view = {-100, 0};
    else return false;
    return true;
}

// Goes by the object's name, while the start button in Update goes by the IsHeli field, so the
// helicopter's seat needs both to agree.
bool BedHide::isSeat() const { return gameObject().name() == kSeatName; }

// Null when this place has no parent or the parent has no such child; moveTo accepts that null and
// leaves the player where they are.
GameObject* BedHide::sibling(const char* name) const {
    Transform* parent = transform().parent();
    Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void BedHide::showInteraction(bool on) {
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, on);
}

void BedHide::moveTo(GameObject* point) {
    GameObject* player = Player.get();
    if (player && point) player->transform().setPosition(point->transform().position());
}

// ---- the trigger ----

void BedHide::OnTriggerEnter(Collider& other) {
    if (!isPlayerBody(other)) return;
    CanBeUse = true;
    SetActive(HideBed, true);
}

void BedHide::OnTriggerExit(Collider& other) {
    if (!isPlayerBody(other)) return;
    // Lying down switches the player's body off, and a body that leaves the world leaves its
    // triggers: that is no walking away, and the button must still get the player out.
    if (Hide) return;
    CanBeUse = false;
    SetActive(HideBed, false);
}

// ---- every frame ----

void BedHide::Update() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || pm->BearTarpOn) return;
    if (const hh::game::EscapeManager* e = EscapeManager.get(); e && e->Escape) return;
    const hh::game::GameControll* gc = GameControll.get();
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        if (!under) continue;
        if (IsHeli && under->name() == "StartButton" && pm->PlayerOnHeli && !pm->UseGrapGun) pressStart();
        // Every lying place runs this loop and compares the same button name, so CanBeUse is what
        // keeps the places the player is not at from answering the tap.
        if ((gc && gc->paused) || pm->Die || !CanBeUse || pm->UseGrapGun) continue;
        if (under->name() == "Hide") Interaction();
    }
}

// ---- the helicopter's start ----

void BedHide::pressStart() {
    hh::game::PickUp* pick = Tavik_Helper::PickUp.get();
    hh::game::EscapeManager* escape = EscapeManager.get();
    // A missing EscapeManager counts as not repaired, so the press is refused and the coroutines
    // below always have an owner.
    if (!escape || !Tavik_Helper::IfBoolActiveOnArray(escape->Helicopter, true)) {
        if (pick) pick->TextTipShow(kNotReadyText);
        return;
    }
    const hh::game::ItemsManager* items = ItemsManager.get();
    if (!items || !items->Holds(ItemsID::HelicopterKey)) {
        if (pick) pick->TextShow(Id(ItemsID::HelicopterKey));
        return;
    }
    // Repaired, key in hand: she takes off, or, without the manual read, comes down again.
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->SetPlayerLookpos(-100, 0);
    Transform* helicopter = transform().parent();
    // As a child of the helicopter the player is carried along with it; Crash undoes this by
    // clearing the parent.
    if (GameObject* player = Player.get(); player && helicopter) player->transform().SetParent(helicopter, true);
    const bool read = items->HaveHelicopterManual;
    escape->StartCoroutine(read ? escape->HeliEs() : escape->HeliCrash());
}

// ---- lying down and getting up ----

void BedHide::Interaction() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) return;
    // Hide is still the old state here: a player lying down has Hide false, so HideOnBed becomes
    // true. The view and the pose's rotation are then applied in both directions.
    pm->HideOnBed = !Hide;
    Vector2 view;
    if (ViewFor(gameObject().name(), view)) pm->SetPlayerLookpos(view.x, view.y);
    GameObject* pose = sibling("PlayerBedPos");
    if (GameObject* player = Player.get(); player && pose)
        player->transform().setLocalRotation(pose->transform().localRotation());
    // The two faces swap: with Hide false, HideBed goes off and OutBed comes on for the next tap.
    SetActive(HideBed, Hide);
    SetActive(OutBed, !Hide);
    if (auto* voice = GetComponent<AudioSource>()) {
        const AudioClipRef& clip = Hide ? OutBedSounds : HideBedSounds;
        if (clip) voice->PlayOneShot(clip);
    }
    if (Hide)
        getUp();
    else
        lieDown();
}

// Uses the PlayerManager without a null check, as getUp does: Interaction, the only caller of
// both, has already returned if there is none.
void BedHide::lieDown() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    showInteraction(false);
    if (isSeat()) {
        SetActive(StartButton, true);
        pm->PlayerOnHeli = true;
    }
    // Taken before the body goes: switching it off leaves this trigger at once.
    Hide = true;
    // The controller is off before the player is moved, and getUp turns it on again only after
    // moving to "OutPos", so the body is never active at the lying position.
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(false);
    moveTo(sibling("PlayerBedPos"));
    // A crouched player lies down in the standing pose, capsule and all, as the flag says.
    pm->SetStand();
    pm->P_MoveSpeed = hh::game::PlayerManager::kStandSpeed;
    if (Animation* base = pm->BaseAnima.get()) base->Play("BedSet");
    markHuntersWatching(true);
    if (GameObject* marker = PlayerLastPos.get())
        if (GameObject* out = sibling("OutPos")) marker->transform().setPosition(out->transform().position());
}

void BedHide::getUp() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    showInteraction(true);
    if (isSeat()) {
        SetActive(StartButton, false);
        pm->PlayerOnHeli = false;
    }
    // From here a tap on the button does nothing until OnTriggerEnter sets the flag again.
    CanBeUse = false;
    moveTo(sibling("OutPos"));
    // Cleared before the controller comes back, so trigger events from the returning body are
    // handled as ordinary ones and OnTriggerExit no longer ignores them.
    Hide = false;
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(true);
    markHuntersWatching(false);
}

// Lying down, every hunter who sees the player is marked; getting up clears them all.
void BedHide::markHuntersWatching(bool lyingDown) {
    const hh::game::GameControll* gc = GameControll.get();
    if (!gc) return;
    // The parameter is generic so that one body serves three hunter classes, which need only share
    // the two field names. A hunter missing from the scene arrives as null and is skipped.
    const auto mark = [lyingDown](auto* hunter) {
        if (!hunter) return;
        if (!lyingDown)
            hunter->FindPlayerHideOnBed = false;
        else if (hunter->SeePlayer)
            hunter->FindPlayerHideOnBed = true;
    };
    mark(gc->Vovuvad ? gc->Vovuvad->GetComponent<AI_Vovuvad>() : nullptr);
    mark(gc->Vethra ? gc->Vethra->GetComponent<AI_Vethra>() : nullptr);
    mark(gc->RemakeVethra ? gc->RemakeVethra->GetComponent<AI_RemakeVethra>() : nullptr);
}

// ---- the helicopter crash ----

void BedHide::Crash() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    SetActive(StartButton, false);
    showInteraction(true);
    if (GameObject* player = Player.get()) {
        // Detached before the move, so the player no longer follows the helicopter.
        player->transform().SetParent(nullptr, true);
        moveTo(CrashOutPos.get());
    }
    if (pm) {
        pm->SetPlayerLookpos(-90, 0);
        pm->setEnabled(true);
        pm->PlayerOnHeli = false;
    }
    // With the box off, the seat can no longer be entered through it, and ResetData does not turn
    // it on again.
    if (auto* seat = GetComponent<BoxCollider>()) seat->setEnabled(false);
    CanBeUse = false;
    SetActive(HideBed, false);
    SetActive(OutBed, false);
    if (pm) {
        pm->HideOnBed = false;
        if (CharacterController* cc = pm->controller.get()) cc->setEnabled(true);
    }
}

// ---- the day's reset ----

void BedHide::ResetData() {
    // Saved before Hide is cleared, because it decides whether the shared state is touched. A free
    // place stops after its own flags and faces, leaving the interaction button and PlayerOnHeli
    // to the place that was in use.
    const bool occupied = Hide;
    Hide = false;
    CanBeUse = false;
    SetActive(HideBed, false);
    SetActive(OutBed, false);
    if (!occupied) return;
    // Caught lying here: nothing else brings these back for the new day.
    showInteraction(true);
    if (isSeat()) {
        SetActive(StartButton, false);
        if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->PlayerOnHeli = false;
    }
}

}  // namespace hh::game
