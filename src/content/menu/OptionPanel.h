// The pause panel's contents: the look, sound and caption rows a player may
// change while playing, and the "Continue", "MainMneu" and "Restart" buttons.
// Its fixed labels follow the language through the game controller's lists.
#pragma once

#include "platform/core/Scene.h"

namespace hh::game {
class GameControll;
}

namespace hh::content::menu {

void BuildOptionPanel(Scene& scene, GameObject& panel, game::GameControll& gc);
/// Gives the panel's rows the scene's player controller once it exists.
void WireOptionPanel(Scene& scene);

}  // namespace hh::content::menu
