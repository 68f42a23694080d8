// Vethra, the main hunter, as the "Game" scene carries her: her figure and
// clips, her agent, voice, eye and back eye, the door ray, the things in her
// hand and the templates she leaves behind, wired to the house (search and
// restart positions, the sink's steam, the piano), the player and the game
// controller. Runs after the house, the day cycle's set and the player.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

/// Completes the hunter object "ALLEnemy/Vethra" (creating it when missing) and wires every reference.
void AttachVethra(Scene& scene);

}  // namespace hh::content
