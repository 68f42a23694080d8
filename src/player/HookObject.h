// The grappling hook in flight. The first thing its trigger touches stops
// it: it sounds, turns kinematic, and works out where the gun shall pull the
// player (`ShootAmmo`); 0.2 s later the pull may start (`ShootAmmoTrigger`).
//
// Where to: a hook on a stair ("Stair") pulls to 2 m above it; a hook above
// the player to 2 m below it, so the player hangs under the ledge rather
// than inside it; a hook at or below the player's height to the hook
// itself, 2.5 m above it when the player is crouched. A hook in a hiding
// spot ("HideTrigger2") pulls nowhere: the target is the player's own
// position, and the message line says so.
//
// The gun hands the hook its player and itself when it fires (`SetData`);
// the hook tells the gun where to pull (its `ShootAmmo`) and when
// (`ShootAmmoTrigger`), and keeps the same two values itself.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh::game {

class GrapGunControll;

class HookObject : public Component {
    HH_COMPONENT(HookObject)
public:
    /// Heights the pull target is set off the hook. [Units: m]
    static constexpr float kStairLift = 2, kLedgeDrop = 2, kCrouchLift = 2.5f;
    /// From the landing to the start of the pull. [Units: s of game time]
    static constexpr float kPullDelay = 0.2f;

    Ref<GameObject> Player;
    /// The gun that fired the hook.
    Ref<hh::game::GrapGunControll> GrapGunControll;
    /// Where the player is to be pulled, set on landing. [Units: m]
    Vector3 ShootAmmo;
    /// The pull may start: set 0.2 s after the landing.
    bool ShootAmmoTrigger = false;

    void OnTriggerEnter(Collider& other) override;

    void SetData(Ref<hh::game::GrapGunControll> gun, Ref<GameObject> player);

    /// The pull target for a hook at `hook` that touched `touched`, with the player at `player`.
    /// `refused` tells a target the player may not be pulled to.
    static Vector3 PullTarget(const std::string& touched, Vector3 hook, Vector3 player, bool crouched,
                              bool& refused);

    /// "Its can't get there" in the language `lan` (0 English, 1 Chinese, 2 Japanese); "" for others.
    static std::string RefusedText(int lan);

private:
    Routine startPull();

    bool IsTrigger = false;
};

}  // namespace hh::game
