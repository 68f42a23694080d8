// The escapes and endings in the game scene: the escape manager's objects,
// the boat's start and both fuel fillers with the "Gas" and "StartButton"
// controls, the lake monster's waters, the boat's and the flight's end views
// with the clip events that finish them, and the four game-over films. The
// end scene's manager is dressed here too.
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

void AttachEscapes(Scene& scene);
/// The front yard's manager, over the set BuildEndSet made.
void AttachEndScene(Scene& scene);

}  // namespace hh::content
