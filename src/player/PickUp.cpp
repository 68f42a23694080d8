/*
 * Turns touches and a forward ray into actions on what the player looks at. Each frame that is not
 * stopped first ages the message line, then goes through the touches: the object the ray hits goes
 * to pickUpItem, to the Remake hunter's hand or to the target table. Ready carries over from one
 * touch to the next, so a tap counts only after the ray has already found something. Ordinary
 * pick-ups take two steps: PickUpObj fills the hand and removes the world object, then afterPickUp
 * switches on what belongs to the item. The held item and the ammunition live in ItemsManager.
 */
#include "player/PickUp.h"

#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hazards/HandgranatThrow.h"
#include "hazards/ShotGunControll.h"
#include "hazards/TaserGunControll.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/anim/Animation.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/ItemNum.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(PickUp) {
    HH_FIELD(AI_RemakeVethra);
    HH_FIELD(ItemsSpawnManager);
    HH_FIELD(EscapeManager);
    HH_FIELD(GameControll);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(ItemsManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(Nos);
    HH_FIELD(STOP);
    HH_FIELD(DoorLockInPlace);
    HH_FIELD(ExtremeExtraLockKeyInPlace);
    HH_FIELD(SpawnAmmo);
    HH_FIELD(SpawnAmmoPos);
    HH_FIELD(PaintingPuzzleDoor);
    HH_FIELD(Drop_Button);
    HH_FIELD(UI_Text);
    HH_FIELD(UI_NeedText);
    HH_FIELD(UI_RatText);
    HH_FIELD(UI_RemakeVethraText);
    HH_FIELD(Interact_UI);
    HH_FIELD(NearlyWallMask);
    HH_FIELD(LightOn);
    HH_FIELD(ShowTextTime);
    HH_FIELD(Interact);
    HH_FIELD(Ready);
    HH_FIELD(NearlyWall);
    HH_FIELD(ShowText);
    HH_FIELD(Lan);
    HH_OP(TextTipShow);
    HH_OP(TextShow);
    HH_OP(TextRatShow);
    HH_OP(TextRemakeVethraShow);
    HH_OP(SetHandObjFalse);
    HH_OP(PickUpObj);
    HH_OP(PickUpRemakeVethraItem);
    HH_OP(PlaceObj);
    HH_OP(PlaceObjNoDestroy);
}

namespace {

// Scene references may be empty; the helpers here turn an empty one into a no-op, so callers pass
// them unchecked.
void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

bool shown(const Ref<GameObject>& r) {
    const GameObject* o = r.get();
    return o && o->activeInHierarchy();
}

void setLabel(const Ref<GameObject>& r, const std::string& text, int lan) {
    GameObject* o = r.get();
    auto* label = o ? o->GetComponent<Text>() : nullptr;
    if (!label) return;
    // Languages 0 to 2 have a slot of their own in the label; another value, such as 3, writes the
    // plain text directly.
    if (lan >= 0 && lan <= 2)
        label->Set(lan, text);
    else
        label->text = text;
}

// An unknown language yields an empty string, which callers take as nothing to show: they test for
// it before TextTipShow, so no blank tip is put up.
const char* pick(int lan, const char* en, const char* ch, const char* jp) {
    switch (lan) {
        case 0:
            return en;
        case 1:
            return ch;
        case 2:
            return jp;
        default:
            return "";
    }
}

}  // namespace

// ---- messages ----

std::string PickUp::WallText(int lan) {
    return pick(lan, "I cannot throw it away facing the wall", "我不能面朝墙壁扔道具",
                "壁に向かってそれを捨てることはできない");
}
std::string PickUp::ManualText(int lan) {
    return pick(lan, "Now you can safely fly a helicopter", "现在你可以安全驾驶直升机",
                "今、あなたは安全にヘリコプターを操縦できます");
}
std::string PickUp::AmmoFullText(int lan) {
    return pick(lan, "This gun's ammo is already full.", "这个枪的子弹已经满了", "この銃の弾薬はすでに満タンです。");
}
std::string PickUp::StuckText(int lan) {
    return pick(lan, "It seems stuck", "它似乎卡住了", "詰まっているようです");
}
std::string PickUp::MissingText(int lan) {
    return pick(lan, "Something is missing here", "这里好像缺少了什么东西", "ここには何かが欠けている");
}
std::string PickUp::UnlockedText(int lan) {
    return pick(lan, "The door seems unlocked", "这个门好像打开了", "ドアは開いているようです");
}

std::string PickUp::NeedText(int Num, int lan) const {
    const hh::game::ItemsManager* im = ItemsManager.get();
    // Without an ItemsManager the name is empty, but in languages 0 to 2 the phrase around it
    // remains, so TextShow still displays a line.
    const std::string name = im ? im->DisplayName(Num, lan) : "";
    switch (lan) {
        case 0:
            return "I need a " + name;
        case 1:
            return "我需要一个" + name;
        case 2:
            return name + "が必要だ";
        default:
            return "";
    }
}

void PickUp::TextTipShow(std::string Text) {
    showLine(UI_NeedText, Text);
    // A new tip replaces the old one and restarts the time: put up 2 s into another, it still gets
    // its full 3 s.
    ShowTextTime = 0;
    ShowText = true;
}

void PickUp::TextShow(int Num) {
    const std::string text = NeedText(Num, Lan);
    if (!text.empty()) TextTipShow(text);
}

void PickUp::TextRatShow(std::string Text) {
    setLabel(UI_RatText, Text, Lan);
    // This label is handed to a coroutine and is not hidden by messageTimer. Zeroing ShowTextTime
    // here restarts the 3 s of a tip already on the message line.
    ShowTextTime = 0;
    StartCoroutine(Tavik_Helper::RagTextShow(UI_RatText));
}

void PickUp::TextRemakeVethraShow(std::string Text) {
    setLabel(UI_RemakeVethraText, Text, Lan);
    ShowTextTime = 0;
    StartCoroutine(Tavik_Helper::RagTextShow(UI_RemakeVethraText));
}

void PickUp::showLine(const Ref<GameObject>& line, const std::string& text) {
    setLabel(line, text, Lan);
    setActive(line, true);
}

// ---- the frame ----

void PickUp::Start() {
    Lan = Settings::GetInt("Lan");
}

bool PickUp::stopped() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    // A missing PlayerManager or GameControll counts as not stopped, so the ray keeps working
    // without them.
    if (pm && (pm->HideOnBed || pm->PlayerOnFallAnima || pm->UseWindow || pm->UseGrapGun || pm->Die)) return true;
    const hh::game::GameControll* gc = GameControll.get();
    return gc && gc->paused;
}

// While stopped, the message timer stands still as well, so a tip on screen keeps its remaining
// time. The lighter button lies outside the check and answers in those states too.
void PickUp::Update() {
    if (!stopped()) {
        messageTimer();
        interactionStep();
    }
    lighterButton();
}

void PickUp::messageTimer() {
    // Time counts only while ShowText is set. In the frame after it passes 3 s the line is hidden
    // and the flag cleared, which makes the last statement put the counter back to 0 for the next
    // tip.
    if (ShowTextTime > kMessageTime) {
        setActive(UI_NeedText, false);
        ShowText = false;
    }
    ShowTextTime = ShowText ? ShowTextTime + Time::deltaTime() : 0;
}

void PickUp::lighterButton() {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im || !im->HaveLighter) return;
    GameObject* held = im->LighterOnHnad.get();
    Animation* clips = held ? held->GetComponent<Animation>() : nullptr;
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        // A tap during a running clip is ignored, so LightOn cannot run ahead of the animation.
        // The clip is chosen from the state before the flip: a burning lighter plays LighterOff,
        // then LightOn becomes false.
        if (!under || under->name() != "Lighter" || (clips && clips->IsPlaying())) continue;
        if (clips) clips->Play(LightOn ? "LighterOff" : "LighterOn");
        LightOn = !LightOn;
    }
}

void PickUp::setButton(bool on) {
    setActive(Interact_UI, on);
}

// Takes back what a hit sets up. With Ready cleared, the next tap on the hand button does nothing
// until the ray has found a target again.
void PickUp::loseTarget() {
    setLabel(UI_Text, "", Lan);
    Interact = false;
    Ready = false;
    setButton(false);
}

void PickUp::interactionStep() {
    const int mask = Tavik_Helper ? Tavik_Helper->InteractionMask : 0;
    for (const Touch& t : Input::touches()) {
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        const bool began = t.phase == TouchPhase::Began;
        // Ready is still the result of an earlier touch or frame here, as the ray is cast further
        // down. Interact is worked out afresh for each touch, so an unused tap does not carry over
        // to the next one.
        Interact = under && under->name() == "Hand" && Ready && began;
        if (under && under->name() == "Drop" && shown(Drop_Button) && began) dropButton();

        RaycastHit hit;
        GameObject* found = nullptr;
        if (Physics::Raycast(transform().position(), transform().forward(), hit, kReach, mask))
            found = hit.gameObject();
        if (!found) {
            if (Ready) loseTarget();
            continue;
        }
        // The button goes up before it is known whether the object has a use; if the table below
        // disowns it, loseTarget takes it down within the same touch.
        Ready = true;
        setButton(true);
        showHover(*found);
        if (found->CompareTag("Items")) {
            if (Interact) pickUpItem(*found);
            continue;
        }
        if (found->name() == "RemakeHand") {
            hh::game::AI_RemakeVethra* remake = AI_RemakeVethra.get();
            if (remake && remake->HaveItem) {
                if (Interact) {
                    Interact = false;
                    // The id is copied before ItemTaken, because that call is where the hunter
                    // changes her own state.
                    const int id = remake->ItemID;
                    remake->ItemTaken();
                    PickUpRemakeVethraItem(id);
                }
                continue;
            }
        }
        // A RemakeHand that holds nothing falls through to here as well; no row carries its name,
        // so unless its tag matches one, the button goes away.
        if (!target(*found)) loseTarget();
    }
}

void PickUp::showHover(GameObject& hit) {
    const bool item = hit.CompareTag("Items");
    // For parts of the house the name line is hidden: their object names serve as lookup keys,
    // while an item's name is shown to the player.
    setActive(UI_Text, item);
    if (item) setLabel(UI_Text, hit.name(), Lan);
}

void PickUp::dropButton() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    const GameObject* cam = pm ? pm->P_Cam.get() : nullptr;
    const Transform& from = cam ? cam->transform() : transform();
    // With a wall at 0.8 m the item stays in the hand and the drop button stays up; with the
    // nearest one at 1.2 m the ray misses it and the item is dropped.
    NearlyWall = Physics::Raycast(from.position(), from.forward(), kWallCheck, NearlyWallMask);
    if (NearlyWall) {
        const std::string text = WallText(Lan);
        if (!text.empty()) TextTipShow(text);
        return;
    }
    if (hh::game::ItemsManager* im = ItemsManager.get()) im->DropItem(im->HandItem());
    setActive(Drop_Button, false);
}

// ---- picking up ----

void PickUp::pickUpItem(GameObject& item) {
    const auto* num = item.GetComponent<ItemNum>();
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!num || !im) return;
    // The special ids come before the range check. The manual, the lighter and the grappling gun
    // do not pass through PickUpObj, so whatever is in the hand stays there.
    switch (num->ItemID) {
        case Id(ItemsID::DoorLock):
            pickUpDoorLock(item);
            return;
        case kHelicopterManualItem: {
            const std::string text = ManualText(Lan);
            if (!text.empty()) TextTipShow(text);
            im->HaveHelicopterManual = true;
            setActive(im->HelicopterManualPic, true);
            scene().Destroy(&item);
            return;
        }
        case kLighterItem:
            Interact = false;
            im->HaveLighter = true;
            setActive(im->LighterOnHnad, true);
            if (GameObject* held = im->LighterOnHnad.get())
                if (auto* clips = held->GetComponent<Animation>()) clips->Play("LighterOn");
            setActive(im->LighterShootText, true);
            item.SetActive(false);
            return;
        case kGrapGunItem:
            Interact = false;
            setActive(im->GunShootText, true);
            if (GrapGunControll* grap = im->GrapGunControll.get()) grap->setEnabled(true);
            setActive(im->GunOnHnad, true);
            item.SetActive(false);
            return;
        default:
            // Hand slots run from 0 to kItemCount - 1; a number outside them leaves the object
            // where it lies.
            if (num->ItemID < 0 || num->ItemID >= kItemCount) return;
            PickUpObj(num->ItemID, &item);
            afterPickUp(num->ItemID);
    }
}

// A lock hung on a door is taken off only while the door stands still; taking it opens the
// door's name again.
void PickUp::pickUpDoorLock(GameObject& lock) {
    GameObject* door = lock.parent();
    auto* control = door ? door->GetComponent<MainDoorControll>() : nullptr;
    if (control) {
        const Animation* clips = control->Door_Anima.get();
        // A moving door gets its name from its own controller a moment later, which could
        // overwrite the one set below, so the lock stays on until the clip has ended.
        if (clips && clips->IsPlaying()) return;
        // hangDoorLock hid the lock position. It is taken to be the door's first child and is
        // shown again here, so a lock can be hung there a second time.
        if (door->transform().childCount() > 0) door->transform().GetChild(0)->gameObject().SetActive(true);
        PickUpObj(Id(ItemsID::DoorLock), &lock);
        if (control->Name.size() > 1) door->setName(control->Name[1]);
    } else {
        PickUpObj(Id(ItemsID::DoorLock), &lock);
    }
    afterPickUp(Id(ItemsID::DoorLock));
}

void PickUp::PickUpObj(int ItemID, Ref<GameObject> obj) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im || ItemID < 0 || ItemID >= kItemCount) return;
    // The hand is read and emptied before the new item's object and flag are switched on; in the
    // other order HandItem could name the item just taken.
    im->DropItem(im->HandItem());
    setActive(Drop_Button, true);
    // The two lists may be shorter than kItemCount, and each is checked by itself, so a gap in one
    // does not block the other.
    if (size_t(ItemID) < im->All_Hand_Obj.size()) setActive(im->All_Hand_Obj[size_t(ItemID)], true);
    if (size_t(ItemID) < im->All_Item_Bool.size()) im->All_Item_Bool[size_t(ItemID)] = true;
    GameObject* world = obj.get();
    if (!world) return;
    const GameObject* parent = world->parent();
    if (parent && parent->name() == "Bed")
        world->SetActive(false);
    else
        scene().Destroy(world);
}

void PickUp::PickUpRemakeVethraItem(int ItemID) {
    if (ItemID < 0 || ItemID >= kItemCount) return;
    // No world object is passed, so PickUpObj stops once the hand is filled.
    PickUpObj(ItemID, {});
    afterPickUp(ItemID);
}

// What taking an item switches on: the lock positions for a door lock, the weapons' controls.
// The weapons' own sounds and loads are their controllers' business when they wake.
AI_Vovuvad* PickUp::vovuvad() const {
    const hh::game::GameControll* gc = GameControll.get();
    // Null as well when GameControll is missing or the object lacks the component; callers then
    // skip his flag and carry on.
    return gc && gc->Vovuvad ? gc->Vovuvad->GetComponent<AI_Vovuvad>() : nullptr;
}

void PickUp::afterPickUp(int ItemID) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    switch (ItemsID(ItemID)) {
        case ItemsID::DoorLock:
            // The lock positions become reachable as a door lock comes into the hand; hangDoorLock
            // puts them back on the hidden layer.
            Tavik_Helper::ArraySetLayer(im->All_LockPos, hh::game::ItemsManager::kLockPosReachable);
            break;
        case ItemsID::OldShotgun: {
            if (AI_Vovuvad* vovuvad = this->vovuvad()) vovuvad->haveGun = false;
            if (ShotGunControll* gun = im->ShotGunControll.get()) {
                gun->setEnabled(true);
                gun->PickUpSounds();
            }
            GameObject* hand =
                size_t(ItemID) < im->All_Hand_Obj.size() ? im->All_Hand_Obj[size_t(ItemID)].get() : nullptr;
            // PickUpObj has already switched the hand object on, so the clip starts on a visible
            // gun. With 1 or 2 shells it is Load, with 0 OpenEmpty.
            if (Transform* gun = hand ? hand->transform().Find("ShotgunHand") : nullptr)
                if (auto* clips = gun->gameObject().GetComponent<Animation>())
                    clips->Play(im->GunAmmo != 0 ? "Load" : "OpenEmpty");
            break;
        }
        case ItemsID::TaserGun:
            setActive(im->TaserGunShootText, true);
            if (TaserGunControll* taser = im->TaserGunControll.get()) {
                taser->setEnabled(true);
                // The load is kept in ItemsManager, not with the gun, so the controller is told
                // again at each pick-up.
                taser->SetAmmo(im->TaserGunLoad);
            }
            break;
        case ItemsID::SecurityKey:
            if (AI_Vovuvad* vovuvad = this->vovuvad()) vovuvad->HaveSecurityKey = false;
            break;
        case ItemsID::Handgranat:
            if (HandgranatThrow* grenade = im->HandgranatThrow.get()) grenade->setEnabled(true);
            setActive(im->HandgranatThrowText, true);
            break;
        default:
            break;
    }
}

// This is how an item is used up: the slot is cleared without the DropItem call that throws it
// out.
void PickUp::SetHandObjFalse(int Num) {
    setActive(Drop_Button, false);
    if (hh::game::ItemsManager* im = ItemsManager.get()) im->ClearSlot(Num);
}

void PickUp::PlaceObj(Ref<GameObject> obj, Ref<GameObject> inPlace, int HandItemID) {
    PlaceObjNoDestroy(inPlace, HandItemID, 0);
    if (GameObject* used = obj.get()) scene().Destroy(used);
}

// Counts the placing even when inPlace is empty. placePaintingPiece runs its counter through here:
// 2 goes in, 3 comes back. Callers that count nothing pass 0 and ignore the result.
int PickUp::PlaceObjNoDestroy(Ref<GameObject> inPlace, int HandItemID, int Num) {
    setActive(inPlace, true);
    SetHandObjFalse(HandItemID);
    return Num + 1;
}

}  // namespace hh::game
