// The items of the game scene: the hand slots (at most one item in the hand),
// the item templates world copies are made from, the item as the hand shows
// it, the lighter, grappling gun and manual held outside the slots, and the
// counters that items feed (shells loaded, chains cut, painting pieces put
// back). It drops the hand item (a throw forward from the drop point), makes
// every world copy of an item (tagged "Items", named as its template, under
// `SpanwPos`) and gives copies the outline the player chose.
//
// Lives on the object named "GameControll". The weapon controllers of the
// items in hand are switched on while their item is held and off at every
// drop; what they do is theirs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "player/ItemsID.h"

namespace hh::game {

class GameControll;
class GrapGunControll;
class HandgranatThrow;
class PickUp;
class ShotGunControll;
class TaserGunControll;

class ItemsManager : public Component {
    HH_COMPONENT(ItemsManager)
public:
    /// The push a dropped item gets along its forward axis. [Units: N over one physics step]
    static constexpr float kDropForce = 200;
    /// The outline's band. [Units: pixels]
    static constexpr float kOutlineWidth = 4;
    /// Layers the lock positions move between: hit by the interaction ray, and ignored by rays.
    static constexpr int kLockPosReachable = 0, kLockPosHidden = 2;

    // ---- scene references ----
    /// Parent of every dropped or spawned item ("All_SpawnPos").
    Ref<GameObject> SpanwPos;
    /// Display names by ItemsID in English, Chinese and Japanese.
    std::vector<std::string> ItemsName_Eng, ItemsName_CH, ItemsName_JP;
    Ref<hh::game::GrapGunControll> GrapGunControll;
    Ref<hh::game::HandgranatThrow> HandgranatThrow;
    Ref<hh::game::TaserGunControll> TaserGunControll;
    Ref<hh::game::ShotGunControll> ShotGunControll;
    /// The lock positions of every lockable door (their "DoorLockPos" colliders).
    std::vector<Ref<GameObject>> All_LockPos;
    Ref<GameObject> HelicopterManualPic;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::PickUp> PickUp;
    /// The item as the hand shows it, by ItemsID.
    std::vector<Ref<GameObject>> All_Hand_Obj;
    /// The template of each item's world copies, by ItemsID.
    std::vector<Ref<GameObject>> All_Spanw_Obj;
    /// Where a dropped item starts; its forward axis is the throw. The cellar key has its own.
    Ref<GameObject> DropPoint;
    Ref<GameObject> DropPoint_CellarKey;
    Ref<GameObject> LighterOnHnad;
    Ref<GameObject> GunOnHnad;
    /// Shell indicators of the shotgun.
    std::vector<Ref<GameObject>> GunAmmoTex;
    // Fire buttons: "Throw", "Shoot" (the taser), "Lighter", "Grap".
    Ref<GameObject> HandgranatThrowText;
    Ref<GameObject> TaserGunShootText;
    Ref<GameObject> LighterShootText;
    Ref<GameObject> GunShootText;

    // ---- state ----
    /// Hand slots by ItemsID: at most one is set, and it is the item in hand.
    std::vector<bool> All_Item_Bool = std::vector<bool>(kItemCount, false);
    /// Painting pieces put back, 0 to 3.
    int PaintingPuzzle = 0;
    /// Shotgun shells loaded, 0 to 2.
    int GunAmmo = 0;
    /// Chains cut, 0 to 2.
    int ChainNum = 0;
    /// The taser holds its dart.
    bool TaserGunLoad = false;
    bool HaveHelicopterManual = false;
    bool HaveLighter = false;

    // ---- operations ----
    /// Throws item `Num` forward from its drop point and disarms; -1 (an empty hand) does nothing,
    /// and so does an item that is not in the hand.
    void DropItem(int Num);
    /// Empties slot `Num` and puts a world copy of its template at `point`, pushed along the
    /// point's forward axis.
    void DropObj(int Num, Ref<GameObject> point);
    /// Lock positions out of reach; shotgun, taser and grenade switched off with their buttons.
    void DisableGun();
    /// The outline option on `obj`: 0 none, 1 red, 2 yellow, 3 blue, 4 green, 5 a random colour.
    void OutLineOrNot(Ref<GameObject> obj);
    /// A world copy of item `Num` at `point`. With `IsTrigger` false it rests where it is put and
    /// lands silently (its "Trigger" is hidden); with it true it falls and lands.
    Ref<GameObject> SpawnObj(int Num, Ref<GameObject> point, bool IsTrigger);
    /// A world copy of `obj` at `point`, in `obj`'s own rotation when `BaseRota`, else the point's.
    Ref<GameObject> SpawnObjWithObj(Ref<GameObject> obj, Ref<GameObject> point, bool IsTrigger, bool BaseRota);

    /// The item in the hand, or -1.
    int HandItem() const;
    bool Holds(ItemsID item) const;
    /// Empties slot `Num` and hides its hand object.
    void ClearSlot(int Num);
    /// The display name of item `Num` in language `lan` (0 English, 1 Chinese, 2 Japanese); "" for none.
    std::string DisplayName(int Num, int lan) const;

private:
    GameObject* copyInto(const GameObject& original, const Vector3& at, const Quaternion& facing,
                         const std::string& name);
    void hideTrigger(GameObject& copy, bool IsTrigger);
};

}  // namespace hh::game
