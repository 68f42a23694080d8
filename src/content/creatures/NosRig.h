// The nosferatu monster and the chained figure as the "Game" scene carries
// them: the monster's body, animator, voice, steps, eye, hit collider and
// agent in the attic, wired to its search and restart points, the player
// and the game controller; the figure on its post in the attic store, which the
// cut chains set loose. Runs after the house, the player and Vethra.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

/// Builds the monster "ALLEnemy/Nosferatu" and wires every reference.
void AttachNosMonster(Scene& scene);
/// Completes "ChainedFigure/Nos" (made by the house) with its component, its body and its fade.
void AttachChainedFigure(Scene& scene);

}  // namespace hh::content
