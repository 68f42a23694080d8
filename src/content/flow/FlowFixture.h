// The first "Game" scene: everything the day cycle touches, without the
// house. Day titles with "Show" and "Close", the black screen with its image
// "BlackScreen_Image", the capture flash "Bloom", the bed rig with
// "PlayerCamInBed" and its clips "PlayerInBed" and "PlayerInBed3", the day
// jingle, the play controls (the stick "Movement" and the group
// "InteractionUI" with the hand button "Hand"), the pause button "Option" and
// the pause panel with "Continue", the stopwatch and frame counter labels,
// the labels that follow the language, the theme decorations, skies and
// music, and empty stand-ins for the player and the hunters. The house grows
// around this.
//
// Fades and flashes never take a touch: a faded-out image still lies over
// the controls.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

void BuildFlowFixture(Scene& scene);

}  // namespace hh::content
