// The items as the "Game" scene carries them: a template of every item
// (ItemsID 0 to 26) to copy into the house, with its shape, its solid box,
// its landing sound and its child "Trigger" that hears the landing; the items
// as the hand shows them, in front of the player's view; the hand's buttons
// and labels; and the components that run them (ItemsManager on
// "GameControll", PickUp on the player's view, ItemsSpawnManager and the
// escape routes' record), wired to the day cycle, the player and the house.
//
// In the house, each preset layout's places (P1 to P5), the layouts' keys
// and the painting spots get their real items, hidden until the placement
// shows one layout; the vase, the shotgun, the lighter, the grappling gun
// and the helicopter manual lie where the house marks them.
//
// Runs after the house, the day cycle's set and the player.
#pragma once

#include "platform/core/Core.h"

namespace hh::game {
class EscapeManager;
class ItemsManager;
class ItemsSpawnManager;
class PickUp;
}  // namespace hh::game

namespace hh::content {

struct ItemsParts {
    game::ItemsManager* manager = nullptr;
    game::PickUp* pickUp = nullptr;
    game::ItemsSpawnManager* spawn = nullptr;
    game::EscapeManager* escape = nullptr;
};

/// Builds the items and wires them; on a scene without a house only the templates, the hand
/// and the components.
ItemsParts AttachItems(Scene& scene);

/// A world item of `id` (ItemsID or -8, -9, -10) as the templates are: tagged "Items", resting
/// where it is put (kinematic), its landing trigger on.
GameObject* MakeItem(Scene& scene, int id, GameObject* parent, const std::string& name);

}  // namespace hh::content
