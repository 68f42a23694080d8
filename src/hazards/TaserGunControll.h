// The taser in the hand. Each touch that begins on "Shoot" fires its dart
// toward what the view points at (the touches of the same frame go on being
// read); without a dart it says so. Not while the player lies under a bed,
// climbs a window or the game is paused. The dart on the gun shows while it
// is loaded.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;
class ItemsManager;
class KeyControll;
class PickUp;
class PlayerManager;

class TaserGunControll : public Component {
    HH_COMPONENT(TaserGunControll)
public:
    /// The dart's speed. [Units: m/s]
    static constexpr float kPower = 60;

    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::KeyControll> KeyControll;
    Ref<hh::game::GameControll> GameControll;
    /// The dart as it sits on the gun.
    Ref<GameObject> AmmoOnHand;
    /// The muzzle.
    Ref<GameObject> ShootPos;
    /// The flying dart's template (with its body).
    Ref<GameObject> Shoot_TaserGunAmmo;
    int l = 0;

    void Update() override;
    void SetAmmo(bool on);

    /// "The TaserGun have no ammo" in the language `lan`; "" for others.
    static std::string EmptyText(int lan);

private:
    void fire();
};

}  // namespace hh::game
