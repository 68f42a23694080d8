// What the house gives the game controller and the player once both stand in
// the "Game" scene: the waters the "Water2" option chooses between, the
// lamps switched off when the day starts, the places of the reset (Vovuvad's
// restart, the item reset points, the water monster's places), the doors the
// day reset closes, the chute's two ends, the hunters' wooden footsteps, and
// the sounds of the house's own sources that the game plays without giving
// them a clip (the piano keys "PlayCollider", the torture tub "TortyrTub").
// Runs after the house, the day cycle's set and the player rig.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void WireHouseToGame(Scene& scene);

}  // namespace hh::content
