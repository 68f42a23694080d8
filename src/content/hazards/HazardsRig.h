// The weapons and hazards as the "Game" scene carries them: the blast and
// its template under the dynamite, the bear traps' behaviour and sounds, the
// blood overlay of a trap with its "Trap" button and progress bar, getting
// free on the player's camera, the live floor by the main door, the torture
// tub, the shooting range, and the Ossyne's gaze. Runs after Vethra.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void AttachHazards(Scene& scene);

}  // namespace hh::content
