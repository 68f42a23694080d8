// Registers the game's scene builders with the scene manager.
#pragma once

namespace hh::content {

/// "Menu" (0), "Game" (1), "End" (2), and the developers' test rooms (no build index).
void RegisterScenes();

}  // namespace hh::content
