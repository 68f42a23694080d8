// The hand grenade in the hand: a touch that begins on "Throw" throws it
// where the view points (not while the player lies under a bed, climbs a
// window or the game is paused); the grenade leaves the hand and the
// inventory, and the hand's weapons are put away.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;
class ItemsManager;
class KeyControll;
class PickUp;
class PlayerManager;

class HandgranatThrow : public Component {
    HH_COMPONENT(HandgranatThrow)
public:
    /// The throw's speed. [Units: m/s]
    static constexpr float kPower = 30;

    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::KeyControll> KeyControll;
    Ref<hh::game::GameControll> GameControll;
    /// Where it leaves the hand.
    Ref<GameObject> ShootPos;
    /// The grenade's template.
    Ref<GameObject> Handgranat;
    int l = 0;

    void Update() override;

private:
    void throwIt();
};

}  // namespace hh::game
