/*
 * Fires the loaded dart on a touch and hides the dart drawn on the gun as it leaves. Update
 * filters the touches and calls fire, which checks TaserGunLoad in ItemsManager, clears it, hides
 * the dart through SetAmmo and launches a flying one from ShootPos.
 */
#include "hazards/TaserGunControll.h"

#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(TaserGunControll) {
    HH_FIELD(PickUp);
    HH_FIELD(ItemsManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(KeyControll);
    HH_FIELD(GameControll);
    HH_FIELD(AmmoOnHand);
    HH_FIELD(ShootPos);
    HH_FIELD(Shoot_TaserGunAmmo);
    HH_FIELD(l);
    HH_OP(SetAmmo);
}

std::string TaserGunControll::EmptyText(int lan) {
    switch (lan) {
        case 0: return "The TaserGun have no ammo";
        case 1: return "电击枪没有子弹";
        case 2: return "テーザーガンの弾がない";
        default: return "";
    }
}

// Changes only what is seen; TaserGunLoad is not touched, so code that reloads the gun must set
// both.
void TaserGunControll::SetAmmo(bool on) {
    if (GameObject* dart = AmmoOnHand.get()) dart->SetActive(on);
}

void TaserGunControll::Update() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    const hh::game::GameControll* gc = GameControll.get();
    if ((pm && (pm->HideOnBed || pm->UseWindow)) || (gc && gc->paused)) return;
    const int touches = Input::touchCount();
    for (l = 0; l < touches; ++l) {
        const Touch t = Input::GetTouch(l);
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        // When two fingers land in one frame, the first fires and the second finds the gun
        // unloaded and brings up the tip.
        if (under && under->name() == "Shoot") fire();
    }
}

void TaserGunControll::fire() {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    if (!im->TaserGunLoad) {
        const std::string text = EmptyText(Settings::GetInt("Lan"));
        if (hh::game::PickUp* pick = PickUp.get(); pick && !text.empty()) pick->TextTipShow(text);
        return;
    }
    // The load is spent before the launch, so it is gone even when the template or the muzzle is
    // not set.
    im->TaserGunLoad = false;
    SetAmmo(false);
    GameObject* dart = Shoot_TaserGunAmmo.get();
    GameObject* muzzle = ShootPos.get();
    if (dart && muzzle) Tavik_Helper::ShootObj(&transform(), dart->GetComponent<Rigidbody>(), &muzzle->transform(), kPower);
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
}

}  // namespace hh::game
