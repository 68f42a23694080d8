/*
 * Moves items between the hand and the scene. A drop empties the hand slot, copies the item's
 * template at a drop point, pushes the copy and disarms the weapons; a spawn makes the same kind
 * of copy without touching slots or weapons. Both routes get their copy from copyInto, which
 * settles activation, tag, name and parent, and both end in OutLineOrNot. ClearSlot keeps the slot
 * flag and the hand object in step.
 */
#include "player/ItemsManager.h"

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hazards/HandgranatThrow.h"
#include "hazards/ShotGunControll.h"
#include "hazards/TaserGunControll.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"
#include "player/PickUp.h"

namespace hh::game {

HH_REFLECT(ItemsManager) {
    HH_FIELD(SpanwPos);
    HH_FIELD(ItemsName_Eng);
    HH_FIELD(ItemsName_CH);
    HH_FIELD(ItemsName_JP);
    HH_FIELD(GrapGunControll);
    HH_FIELD(HandgranatThrow);
    HH_FIELD(TaserGunControll);
    HH_FIELD(ShotGunControll);
    HH_FIELD(All_LockPos);
    HH_FIELD(HelicopterManualPic);
    HH_FIELD(GameControll);
    HH_FIELD(PickUp);
    HH_FIELD(All_Hand_Obj);
    HH_FIELD(All_Spanw_Obj);
    HH_FIELD(DropPoint);
    HH_FIELD(DropPoint_CellarKey);
    HH_FIELD(LighterOnHnad);
    HH_FIELD(GunOnHnad);
    HH_FIELD(GunAmmoTex);
    HH_FIELD(HandgranatThrowText);
    HH_FIELD(TaserGunShootText);
    HH_FIELD(LighterShootText);
    HH_FIELD(GunShootText);
    HH_FIELD(All_Item_Bool);
    HH_FIELD(PaintingPuzzle);
    HH_FIELD(GunAmmo);
    HH_FIELD(ChainNum);
    HH_FIELD(TaserGunLoad);
    HH_FIELD(HaveHelicopterManual);
    HH_FIELD(HaveLighter);
    HH_OP(DropItem);
    HH_OP(DropObj);
    HH_OP(DisableGun);
    HH_OP(OutLineOrNot);
    HH_OP(SpawnObj);
    HH_OP(SpawnObjWithObj);
}

namespace {

bool inRange(int n) {
    return n >= 0 && n < kItemCount;
}

// Null stands for both an index outside the list and an empty reference, so callers need one
// check. The -1 of an empty hand also ends here.
GameObject* entry(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].get() : nullptr;
}

void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

template <class Gun>
void switchOff(const Ref<Gun>& c) {
    if (Gun* x = c.get()) x->setEnabled(false);
}

// An option other than 1 to 4 lands in the random branch, so OutLineOrNot has to turn 0 away
// before it calls this.
Color outlineColour(int option) {
    switch (option) {
        case 1:
            return {1, 0, 0, 1};
        case 2:
            return {1, 0.92156863f, 0.015686275f, 1};
        case 3:
            return {0, 0, 1, 1};
        case 4:
            return {0, 1, 0, 1};
        default: {
            // Three draws in this order: the seeded placement depends on them.
            const float r = Tavik_Helper::RanF(0, 1);
            const float g = Tavik_Helper::RanF(0, 1);
            const float b = Tavik_Helper::RanF(0, 1);
            return {r, g, b, 1};
        }
    }
}

}  // namespace

int ItemsManager::HandItem() const {
    return Tavik_Helper::BoolExistsOnArray(All_Item_Bool);
}

bool ItemsManager::Holds(ItemsID item) const {
    const size_t i = size_t(Id(item));
    return i < All_Item_Bool.size() && All_Item_Bool[i];
}

// Flag and hand object go together, so the hand does not go on showing an item whose slot is
// empty. Weapon controllers are left alone; DropItem calls DisableGun for them.
void ItemsManager::ClearSlot(int Num) {
    if (!inRange(Num)) return;
    if (size_t(Num) < All_Item_Bool.size()) All_Item_Bool[size_t(Num)] = false;
    if (GameObject* hand = entry(All_Hand_Obj, Num)) hand->SetActive(false);
}

std::string ItemsManager::DisplayName(int Num, int lan) const {
    const std::vector<std::string>* names = lan == 0   ? &ItemsName_Eng
                                            : lan == 1 ? &ItemsName_CH
                                            : lan == 2 ? &ItemsName_JP
                                                       : nullptr;
    // The bound is the list's own length, which may differ from kItemCount. Negative numbers such
    // as -8 get the empty answer as well.
    if (!names || Num < 0 || Num >= int(names->size())) return "";
    return (*names)[size_t(Num)];
}

void ItemsManager::DropItem(int Num) {
    // Only the item really in the hand leaves it: a second copy of it would otherwise appear.
    if (!inRange(Num) || size_t(Num) >= All_Item_Bool.size() || !All_Item_Bool[size_t(Num)]) return;
    DropObj(Num, Num == Id(ItemsID::CellarKey) ? DropPoint_CellarKey : DropPoint);
    DisableGun();
    // The member PickUp hides the class of the same name, hence the qualified hh::game::PickUp;
    // the same holds for GameControll further down.
    if (hh::game::PickUp* pick = PickUp.get()) setActive(pick->Drop_Button, false);
}

void ItemsManager::DropObj(int Num, Ref<GameObject> point) {
    if (!inRange(Num)) return;
    // Emptied before the template and the point are checked, so the slot is empty afterwards even
    // when no copy can be made. Unlike DropItem, this does not ask whether the item was in the
    // hand.
    ClearSlot(Num);
    const GameObject* original = entry(All_Spanw_Obj, Num);
    const GameObject* at = point.get();
    if (!original || !at) return;
    GameObject* copy = copyInto(*original, at->transform().position(), at->transform().rotation(), original->name());
    if (!copy) return;
    if (auto* body = copy->GetComponent<Rigidbody>()) {
        // A kinematic body does not respond to forces, so this has to come before AddForce. The
        // speed gained depends on the mass: with a step of 0.02 s, 200 N would give a 1 kg item 4
        // m/s and a 2 kg item 2 m/s.
        body->setIsKinematic(false);
        body->AddForce(copy->transform().forward() * kDropForce);
        body->setAngularDrag(0);
    }
    // The copy is made from the template, not from the taser in the hand, so an unloaded taser
    // needs its dart hidden here to match TaserGunLoad.
    if (Num == Id(ItemsID::TaserGun) && !TaserGunLoad)
        if (Transform* dart = copy->transform().Find("TaserArrow")) dart->gameObject().SetActive(false);
    OutLineOrNot(copy);
}

// TaserGunLoad and GunAmmo keep their values, and the grappling gun and the lighter stay as they
// are.
void ItemsManager::DisableGun() {
    Tavik_Helper::ArraySetLayer(All_LockPos, kLockPosHidden);
    switchOff(ShotGunControll);
    switchOff(TaserGunControll);
    setActive(TaserGunShootText, false);
    switchOff(HandgranatThrow);
    setActive(HandgranatThrowText, false);
}

void ItemsManager::OutLineOrNot(Ref<GameObject> obj) {
    GameObject* o = obj.get();
    const hh::game::GameControll* gc = GameControll.get();
    const int option = gc ? gc->Outline : 0;
    // A missing GameControll counts as option 0, which leaves the object's sparkle and outline
    // untouched.
    if (!o || option == 0) return;
    if (Transform* sparkle = o->transform().Find("FX_Sparkle")) sparkle->gameObject().SetActive(false);
    auto* outline = o->GetComponent<Outline>();
    // An outline already on the object is reused, so a second call restyles it instead of adding
    // another.
    if (!outline) outline = o->AddComponent<Outline>();
    outline->outlineMode = OutlineMode::OutlineVisible;
    outline->outlineWidth = kOutlineWidth;
    outline->outlineColor = outlineColour(option);
}

Ref<GameObject> ItemsManager::SpawnObj(int Num, Ref<GameObject> point, bool IsTrigger) {
    const GameObject* original = entry(All_Spanw_Obj, Num);
    const GameObject* at = point.get();
    if (!original || !at) return {};
    GameObject* copy = copyInto(*original, at->transform().position(), at->transform().rotation(), original->name());
    if (!copy) return {};
    hideTrigger(*copy, IsTrigger);
    OutLineOrNot(copy);
    return copy;
}

Ref<GameObject> ItemsManager::SpawnObjWithObj(Ref<GameObject> obj, Ref<GameObject> point, bool IsTrigger,
                                              bool BaseRota) {
    const GameObject* original = obj.get();
    const GameObject* at = point.get();
    if (!original || !at) return {};
    const Quaternion facing = BaseRota ? original->transform().rotation() : at->transform().rotation();
    GameObject* copy = copyInto(*original, at->transform().position(), facing, original->name());
    if (!copy) return {};
    hideTrigger(*copy, IsTrigger);
    OutLineOrNot(copy);
    return copy;
}

GameObject* ItemsManager::copyInto(const GameObject& original, const Vector3& at, const Quaternion& facing,
                                   const std::string& name) {
    GameObject* copy = scene().Instantiate(original, at, facing);
    if (!copy) return nullptr;
    // Makes the copy active whatever state the template is kept in.
    copy->SetActive(true);
    copy->setTag("Items");
    copy->setName(name);
    if (GameObject* parent = SpanwPos.get()) copy->transform().SetParent(&parent->transform(), true);
    return copy;
}

// A copy put in place rests there; one that is to land falls from where it was put.
void ItemsManager::hideTrigger(GameObject& copy, bool IsTrigger) {
    if (Transform* trigger = copy.transform().Find("Trigger")) trigger->gameObject().SetActive(IsTrigger);
    // With IsTrigger false the body keeps the kinematic setting copied from the template, so
    // whether it rests depends on the template.
    if (auto* body = copy.GetComponent<Rigidbody>(); body && IsTrigger) body->setIsKinematic(false);
}

}  // namespace hh::game
