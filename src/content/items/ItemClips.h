// The clips of the items in the hand: the lighter's flame coming and going
// ("LighterOn", "LighterOff") and the hand shotgun's "Load" and "OpenEmpty".
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

/// A clip player on `lighter` with "LighterOn" and "LighterOff"; its child "Flame" burns or not.
void AddLighterClips(GameObject& lighter);
/// A clip player on `shotgun` (the hand shotgun's "ShotgunHand") with "Load" and "OpenEmpty".
void AddShotgunHandClips(GameObject& shotgun);

}  // namespace hh::content
