// What a shot or a dart does to the mechanisms of the house, the same for
// every gun: the lever of the torture tub shuts the tub (and the noise calls
// both hunters), the button behind the bars opens them.
#pragma once

#include "platform/core/Core.h"

namespace hh::game {

struct GunTargets {
    /// The tub's lever "SpakTortytubCollider", unless it is already moving: true when it was the lever.
    static bool Lever(GameObject& hit);
    /// "ShootButtonCollider": "BurDoorVind" under its grandparent opens, and the button is spent.
    static bool BarsButton(GameObject& hit);
};

}  // namespace hh::game
