/*
 * Decides which bodies count as a shotgun and gives one to the hunter when it enters the trigger.
 * Start reads the variant once into Able, so a later change of variant goes unnoticed here.
 */
#include "hunters/VovuvadPickUpGun.h"

#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "player/ItemNum.h"

namespace hh::game {

HH_REFLECT(VovuvadPickUpGun) {
    HH_FIELD(Able);
    HH_FIELD(AI_Vovuvad);
}

bool VovuvadPickUpGun::IsShotgun(const GameObject& o) {
    if (o.name() == "Shotgun") return true;
    // Reached only when the name differs; a body without an ItemNum is then refused.
    const ItemNum* num = o.GetComponent<ItemNum>();
    return num && num->ItemID == AI_Vovuvad::kShotgunItem;
}

GameObject* VovuvadPickUpGun::FindShotgun(Scene& scene) {
    if (GameObject* named = scene.Find("Shotgun")) return named;
    for (GameObject* item : scene.FindGameObjectsWithTag("Items"))
        if (!item->destroyPending() && IsShotgun(*item)) return item;
    return nullptr;
}

void VovuvadPickUpGun::Start() { Able = Tavik_Helper::GetVovuvadType() == 1; }

void VovuvadPickUpGun::OnTriggerEnter(Collider& other) {
    hh::game::AI_Vovuvad* vovuvad = AI_Vovuvad.get();
    GameObject& gun = other.gameObject();
    // Either haveGun, set below, or the pending destroy stops one gun from being taken twice.
    if (!vovuvad || !Able || vovuvad->haveGun || !IsShotgun(gun) || gun.destroyPending()) return;
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    vovuvad->haveGun = true;
    scene().Destroy(&gun);
}

}  // namespace hh::game
