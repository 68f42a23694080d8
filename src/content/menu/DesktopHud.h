// What the play screen adds for desktop players: the caption line for
// sounds, the key of each on-screen button (shown while keyboard and mouse
// are in use) and a joystick drawn only once the screen has been touched.
// Called last when the "Game" scene is built, so every button is there.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content::menu {

void AttachDesktopHud(Scene& scene);

}  // namespace hh::content::menu
