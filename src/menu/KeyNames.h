// How a key code of the key table reads on screen: "E", "Space", "Esc",
// "Left mouse".
#pragma once

#include <string>

namespace hh::game {

/// The key's short name for the player; the code itself for a code the table has no name for.
std::string KeyLabel(int code);

}  // namespace hh::game
