// Vovuvad (his figure, his bed, his radio, the trigger that gives him his
// gun back) and the Remake hunter as the "Game" scene carries them, wired to
// the house, the player, the items and the game controller. Runs after the
// items, the guns and the escapes are in the scene.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

/// Completes "ALLEnemy/Vovuvad" and "ALLEnemy/RemakeVethra" and wires every reference.
void AttachOtherHunters(Scene& scene);

}  // namespace hh::content
