// The side creatures as the "Game" scene carries them: the baby in the
// backyard (with its eye volume, its blood over the view, the plate and the
// bell it uses), the skeleton behind the house (with its eye and its green
// curse over the view), and the little santa in the attic beside its
// present, whose opening lets it loose. Runs after the house, the day
// cycle's set, the player, Vethra and the escapes.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

/// Builds the three creatures under "ALLEnemy" and wires them to the house and the game.
void AttachCreatures(Scene& scene);

}  // namespace hh::content
