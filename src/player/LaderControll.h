// The ladder up to the house. Standing at its foot (in its trigger) lets
// the door ray offer the climb; `UpToHouse` puts the player at `DownPos`
// looking up the ladder, sounds the climb and carries the player straight to
// `UpPos` at 2 m/s, then hands the controls back 3.6 s after the start.
// The player controller stands still for the whole climb (`UseWindow`).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class AudioSource;
}

namespace hh::game {

class GameControll;
class PlayerManager;

class LaderControll : public Component {
    HH_COMPONENT(LaderControll)
public:
    /// The climb lasts this long. [Units: s of game time]
    static constexpr float kLaderTime = 3.6f;
    /// The player moves along the ladder at this speed. [Units: m/s]
    static constexpr float kClimbSpeed = 2;
    /// The view while climbing, yaw and pitch. [Units: degrees]
    static constexpr float kClimbYaw = -30, kClimbPitch = 0;

    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The climbing sound: enabled for the climb (it plays on being enabled).
    Ref<AudioSource> Lader;
    /// Where the player is carried now.
    Ref<GameObject> POS;
    Ref<GameObject> Player;
    Ref<GameObject> DownPos;
    Ref<GameObject> UpPos;
    bool StartMoving = false;
    /// The player stands at the ladder's foot.
    bool CanUse = false;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Routine UpToHouse();
    void ResetData();
};

}  // namespace hh::game
