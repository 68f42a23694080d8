// The grappling gun. A touch that begins on "Grap" fires the hook toward
// what the view points at; the player, no longer colliding, flies with it
// and, once the hook has caught (`ShootAmmoTrigger`), is pulled straight to
// the point it chose (`ShootAmmo`) at 100 m/s, landing within 2 m. Refused
// with a word while the player hides or crouches, and silently while lying
// under a bed, climbing a window, already grappling, paused or falling.
// Firing makes every lying place unusable until the player next steps into
// it. When the hook's ray meets nothing within 450 m it flies straight along
// the gun's forward axis, so a shot always has somewhere to go.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh::game {

class GameControll;
class ItemsManager;
class KeyControll;
class PickUp;
class PlayerManager;

class GrapGunControll : public Component {
    HH_COMPONENT(GrapGunControll)
public:
    /// The hook's speed and the pull's. [Units: m/s]
    static constexpr float kHookSpeed = 200, kPullSpeed = 100;
    /// The hook's aiming ray. [Units: m]
    static constexpr float kReach = 450;
    /// The pull ends this close to its point. [Units: m]
    static constexpr float kArrive = 2;
    /// A hook that has caught nothing this long after the shot gives up: the player stays where
    /// the flight left them. [Units: s of game time]
    static constexpr float kGiveUp = kReach / kHookSpeed + 1;

    /// Shown while the player is pulled.
    Ref<GameObject> RopeFlash;
    Ref<GameObject> Player;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::KeyControll> KeyControll;
    Ref<hh::game::GameControll> GameControll;
    /// The hook as it sits on the gun.
    Ref<GameObject> AmmoOnHand;
    /// The muzzle.
    Ref<GameObject> ShootPos;
    /// The hook's template (with its body and its `HookObject`).
    Ref<GameObject> Shoot_TaserGunAmmo;
    /// The hook in flight.
    Ref<GameObject> Shoot_TaserGunAmmo2;
    /// The rope, shown from the shot to the arrival.
    Ref<GameObject> Line;
    /// Where the player is pulled to, given by the hook. [Units: m]
    Vector3 ShootAmmo;
    /// The pull is on.
    bool ShootAmmoTrigger = false;
    int l = 0;

    void Update() override;
    void OnDisable() override;

    void SetAmmo(bool on);
    /// Moves the player toward `ShootAmmo` by at most `speed` x frame time, and ends the pull on
    /// arrival. [speed: m/s]
    void Moving(float speed);
    /// Fires `model` from `muzzle` toward the point `start`'s forward ray meets (or straight
    /// ahead), hands the copy this gun and the player, and keeps it as the hook in flight.
    void ShootObj(Transform* start, GameObject* model, Transform* muzzle, float power);

    static std::string HiddenText(int lan);
    static std::string CrouchingText(int lan);

private:
    /// False when the frame's touches are not to be read further.
    bool press();
    void fire();
    void showRope();
    /// The hook caught nothing (or is gone): the flight ends where the player is.
    void giveUpIfLost();
    void endPull();

    /// Since the shot, while the hook has not caught. [Units: s]
    float flying_ = 0;
};

}  // namespace hh::game
