// The option labels of the menu and of the pause panel in the three
// languages ("Lan" 0 English, 1 Chinese, 2 Japanese).
//
// Every lookup takes the stored value of the row's key and the language and
// gives the label to show, or null when the pair has no label: the caller then
// leaves the label as it is (a value outside the row's range, a language the
// game does not have).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace hh::game::MenuTexts {

/// Values 0 Easy to 4 Impossible.
const char* Diff(int num, int lan);
/// Darkness on or off.
const char* Dark(bool on, int lan);
/// The main hunter's row: 0 bat (tomato-less remake), 1 dynamite (tomato), 2 none; `remake` picks the remake column.
const char* Vethra(int num, bool remake, int lan);
/// 0 cane, 1 shotgun, 2 none.
const char* Vovuvad(int num, int lan);
/// 0 the game's order, 1 to 5 the fixed presets.
std::optional<std::string> ItemsPreset(int num, int lan);
/// 0 a random spot, 1 to 3 that spot.
const char* PaintingPreset(int num, int lan);
/// The theme: 0 Default, 1 Christmas, 2 Halloween, 3 Nightmare.
const char* Festival(int num, int lan);
/// 0 vertical sync, 1 to 5 a frame limit, 6 unlimited.
std::optional<std::string> FPS_Limited(int num, int lan);
/// The field-of-view label with the camera's angle. [fov: degrees]
std::optional<std::string> FOV(float fov, int lan);
/// 0 Very Low to 4 Very High.
const char* Quality(int num, int lan);
/// 0 none, 1 red, 2 yellow, 3 blue, 4 green, 5 random.
const char* Outline(int num, int lan);
/// The colour the outline row's label takes for that value (white for none and random).
std::optional<Color> OutlineColor(int num);
/// 0 none, 1 to 3 the palette types.
const char* Dithering(int num, int lan);
/// 0 off, 1 to 4 the pixel scales 0.05, 0.1, 0.2, 0.3.
const char* Pixelation(int num, int lan);
/// The language row names the language it stands at (its own name in that language).
const char* Lan(int num);

}  // namespace hh::game::MenuTexts
