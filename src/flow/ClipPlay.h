// Playing a named clip on an object's clip player, from code that also needs
// the renderer. (The clip player's and the texture's wrap modes share one
// name in the engine, so the two headers stay in separate files for now.)
#pragma once

#include <string>

namespace hh {
class GameObject;
}

namespace hh::game {

/// Plays `clip` on the object's clip player; false when there is none or no such clip.
bool PlayClip(GameObject* object, const std::string& clip);
/// The clip that holds most of the object's pose now; "" when none plays or there is no player.
std::string PlayingClip(GameObject* object);

}  // namespace hh::game
