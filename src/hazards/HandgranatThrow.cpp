/*
 * Throws the held grenade when a touch begins on "Throw", and then empties the hand. Update
 * filters out moments when throwing is not allowed and looks for the touch; throwIt launches a
 * copy and clears the item's traces in the pick-up button and the item manager.
 */
#include "hazards/HandgranatThrow.h"

#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(HandgranatThrow) {
    HH_FIELD(PickUp);
    HH_FIELD(ItemsManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(KeyControll);
    HH_FIELD(GameControll);
    HH_FIELD(ShootPos);
    HH_FIELD(Handgranat);
    HH_FIELD(l);
}

void HandgranatThrow::Update() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    const hh::game::GameControll* gc = GameControll.get();
    if ((pm && (pm->HideOnBed || pm->UseWindow)) || (gc && gc->paused)) return;
    const int touches = Input::touchCount();
    for (l = 0; l < touches; ++l) {
        const Touch t = Input::GetTouch(l);
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        // One grenade in the hand makes one throw, however many fingers came down on the button.
        if (under && under->name() == "Throw") {
            throwIt();
            return;
        }
    }
}

// The hand is emptied even when the template or the muzzle is absent and nothing flies. The launch
// comes first, while the held item is still in place.
void HandgranatThrow::throwIt() {
    GameObject* grenade = Handgranat.get();
    GameObject* from = ShootPos.get();
    if (grenade && from) Tavik_Helper::ShootObj(&transform(), grenade->GetComponent<Rigidbody>(), &from->transform(), kPower);
    if (hh::game::PickUp* pick = PickUp.get())
        if (GameObject* drop = pick->Drop_Button.get()) drop->SetActive(false);
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    // One id indexes both lists, and each is checked against its own size, so a list too short for
    // the grenade is left untouched.
    const size_t slot = size_t(Id(ItemsID::Handgranat));
    if (slot < im->All_Hand_Obj.size())
        if (GameObject* held = im->All_Hand_Obj[slot].get()) held->SetActive(false);
    if (slot < im->All_Item_Bool.size()) im->All_Item_Bool[slot] = false;
    im->DisableGun();
}

}  // namespace hh::game
