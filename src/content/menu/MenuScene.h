// The "Menu" scene as it stands: the controller (first-run defaults, the
// game's background load), a title, the "Load" button and the loading screen.
// The menu's 3D set and its option pages come with the menu's own work.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void BuildMenuScene(Scene& scene);
/// "End": the closing scene's placeholder until the endings are built.
void BuildEndScene(Scene& scene);

}  // namespace hh::content
