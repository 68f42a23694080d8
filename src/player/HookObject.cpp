/*
 * Ends the hook's flight and hands the gun its pull. The gun and the player have to be set before
 * the first touch; `OnTriggerEnter` reacts to that touch once, gets the target from `PullTarget`
 * and passes it on, and `startPull` gives the go signal after the delay.
 */
#include "player/HookObject.h"

#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(HookObject) {
    HH_FIELD(Player);
    HH_FIELD(GrapGunControll);
    HH_FIELD(ShootAmmo);
    HH_FIELD(ShootAmmoTrigger);
    HH_FIELD(IsTrigger);
    HH_OP(SetData);
}

void HookObject::SetData(Ref<hh::game::GrapGunControll> gun, Ref<GameObject> player) {
    GrapGunControll = std::move(gun);
    Player = std::move(player);
}

// The order of the tests matters: a hiding spot wins over the rest, and a stair lifts the target
// whatever the heights. Hook at y 5 and player at y 1 give a target at y 3; both at y 1 with the
// player crouched give y 3.5.
Vector3 HookObject::PullTarget(const std::string& touched, Vector3 hook, Vector3 player, bool crouched,
                               bool& refused) {
    refused = touched == "HideTrigger2";
    if (refused) return player;
    if (touched == "Stair") return hook + Vector3{0, kStairLift, 0};
    if (hook.y > player.y) return hook - Vector3{0, kLedgeDrop, 0};
    return crouched ? hook + Vector3{0, kCrouchLift, 0} : hook;
}

std::string HookObject::RefusedText(int lan) {
    switch (lan) {
        case 0: return "Its can't get there";
        case 1: return "不能到那边去";
        case 2: return "それはそこに到達できない";
        default: return "";
    }
}

void HookObject::OnTriggerEnter(Collider& other) {
    if (IsTrigger) return;
    IsTrigger = true;
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    if (auto* body = GetComponent<Rigidbody>()) body->setIsKinematic(true);

    const GameObject* player = Player.get();
    const auto* pm = player ? player->GetComponent<PlayerManager>() : nullptr;
    const Vector3 at = player ? player->transform().position() : transform().position();
    bool refused = false;
    ShootAmmo = PullTarget(other.gameObject().name(), transform().position(), at, pm && !pm->P_stand, refused);
    // The target reaches the gun before the flag does, so it is in place when the pull may start.
    // A refused hook still starts the routine, with the player's position at landing as its
    // target.
    if (hh::game::GrapGunControll* gun = GrapGunControll.get()) gun->ShootAmmo = ShootAmmo;
    if (refused) Tavik_Helper::TextShow(RefusedText(Settings::GetInt("Lan")));
    StartCoroutine(startPull());
}

Routine HookObject::startPull() {
    co_await Seconds(kPullDelay);
    ShootAmmoTrigger = true;
    if (hh::game::GrapGunControll* gun = GrapGunControll.get()) gun->ShootAmmoTrigger = true;
}

}  // namespace hh::game
