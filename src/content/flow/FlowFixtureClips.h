// The clips of the first "Game" scene: the day titles, the black screen and
// the view from the bed. Apart from the rest of the builder because the clip
// player's headers and the renderer's cannot meet in one file yet.
#pragma once

namespace hh {
class GameObject;
}

namespace hh::content {

/// "Show" (fade in over 1 s, then hold) and "Close" (fade out) on a day title.
void AddDayTitleClips(GameObject& title);
/// "Show" (to black over 1 s) and "Close" (from black over 3 s) on "BlackScreen_Image".
void AddBlackScreenClips(GameObject& image);
/// "PlayerInBed" (day 1) and "PlayerInBed3" (later days), 11 s each, on "PlayerCamInBed".
void AddBedClips(GameObject& camera);

}  // namespace hh::content
