// The "Menu" scene's interface and controller: the version gate's screen,
// the pages with every option row, the page-change flash and the loading
// screen, the controller on "GameControll" (held until the gate passes) with
// its Tavik_Helper and click sound, and the menu set dressed for the themes.
// The 3D set itself comes from content/menuset.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void BuildMenuScene(Scene& scene);
/// "End": the closing scene's placeholder until the endings are built.
void BuildEndScene(Scene& scene);

}  // namespace hh::content
