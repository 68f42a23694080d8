// Builds (or completes) the player object of a game scene; see PlayerRig.cpp.
#pragma once

#include "platform/core/Scene.h"

namespace hh::game {
class DoorRay;
class PlayerManager;
}  // namespace hh::game

namespace hh::content {

struct PlayerRigParts {
    GameObject* player = nullptr;
    game::PlayerManager* manager = nullptr;
    game::DoorRay* ray = nullptr;
    GameObject* hand2 = nullptr;
    GameObject* standCrouch = nullptr;
};

/// Gives the player's view object its camera (kept apart: the renderer's and the clips' headers clash).
void AddPlayerCamera(GameObject& view);
/// Lets the player's view draw walls and slats a hand's breadth away (under a bed, in a closet).
void SetPlayerViewNearClip(GameObject& view);

/// Completes `player` (or a new "Player" when null) with its children, clips, sounds,
/// buttons and components, wired to the scene's GameControll, Tavik_Helper and AudioManager.
PlayerRigParts BuildPlayerRig(Scene& scene, GameObject* player);

}  // namespace hh::content
