// The "Game" scene: the house, then the day cycle's rig (controller, bed,
// black screen, pause panel, music) placed at the house's waking spot, then
// the player and the door controllers attached to the house's doors.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void BuildGameScene(Scene& scene);

}  // namespace hh::content
