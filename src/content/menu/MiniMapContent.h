// The minimap of the "Game" scene: an orthographic camera just over the
// player's head looking down (so the storey's ceiling and the floors above
// stay out of the picture), drawing into a 256 x 256 texture with a 16-bit
// depth buffer that a corner of the play screen shows. Both are listed in the
// game controller's `MiniMap`, which shows them while "MiniMap" is 1.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content::menu {

void AttachMiniMap(Scene& scene);

}  // namespace hh::content::menu
