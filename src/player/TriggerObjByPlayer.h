// A volume that answers the player's body (tagged "Player") walking in.
// "RoomTrigger" and "OutTrigger" tell the window on which side the player
// is. With `IsPlayerAudio` its sound source switches on (and plays). With
// `IsBabyEye` it is the baby's eye, which sees the player while the player
// is inside. Any other volume knocks over the object it belongs to: the
// parent's rigid body stops being kinematic and falls.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;
class WindowControll;

class TriggerObjByPlayer : public Component {
    HH_COMPONENT(TriggerObjByPlayer)
public:
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::WindowControll> WindowControll;
    bool IsPlayerAudio = false;
    bool IsBabyEye = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void babySees(bool on);
};

}  // namespace hh::game
