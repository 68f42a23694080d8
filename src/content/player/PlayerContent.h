// The player's rig and the house's door controllers, as the "Game" scene
// carries them, and a small fixture scene to try them on.
//
// AttachPlayerAndDoors runs after the house is built: it completes the
// player object "Player" (children, clips, sounds, interface buttons,
// PlayerManager, DoorRay) and gives every door, drawer, locker and lid of
// the house its MainDoorControll, found by the names the doors carry.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace hh::content {

/// Completes the player and attaches the door controllers in a built house.
void AttachPlayerAndDoors(Scene& scene);

/// Gives the house's hiding places and ways through their components (lying places, closets and
/// open spots, the ladder, the window, the trapdoor, creaking boards, falling things, knock-over
/// and sound volumes, floor zones), the hide and start buttons, and the player its clips for them.
/// Runs after the player, the doors and the hunters are in the scene.
void AttachHidingAndTraversal(Scene& scene);

/// Gives `door` a MainDoorControll for the door family its name belongs to
/// (the family's names and clips, synthesized sounds, a drawer's or a
/// locker's flags). False when the name is not a door's.
bool AttachDoorController(GameObject& door);

/// A small level to try the player on: a floor, a wall with a doorway and a
/// house door in it, a locked door, a bed, the player and its buttons.
void BuildPlayerFixture(Scene& scene);
/// Registers "PlayerFixture" (no build index) with the scene manager.
void RegisterPlayerScenes();

/// The door sounds: 0 a creak opening, 1 a thud closing, 2 a rattle, 3 a heavy latch.
AudioClipRef DoorSound(int which);

}  // namespace hh::content

namespace hh::content {

/// Lets the scenario runner's "look" and "face" turn the player's view through
/// the player controller (yaw, and pitch with looking up negative, as scripts give it).
void InstallPlayerScenarioHooks();

}  // namespace hh::content
