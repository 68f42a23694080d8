// The evil rat as the "Game" scene carries it: its body, clips, squeal and
// patter, the items it can carry in its mouth, its touch, its eye and its
// agent on the ground floor, wired to its wander and flight points on each
// storey, the player, the items and the game controller (which shows it
// when "Rat" is 1). Runs after the house, the player, Vethra and the items.
#pragma once

#include "platform/core/Scene.h"

namespace hh::content {

/// Builds the rat "ALLEnemy/Rat" (switched off until the day starts) and wires every reference.
void AttachRat(Scene& scene);

}  // namespace hh::content
