// The guns of the hand as the "Game" scene carries them: the shotgun, the
// taser and the hand grenade each aim from the player's view (their
// controllers sit on the camera, switched on while their item is in the
// hand), the grappling gun on the gun in the hand (which the catch puts
// away). Their muzzles, flashes, the dart and the hook on the guns, the
// rope, their sounds, and the blood and dust a shot leaves. Runs after the
// items and the hiding places.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void AttachGuns(Scene& scene);

}  // namespace hh::content
