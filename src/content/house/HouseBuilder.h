// The house: the level of the "Game" scene, built from the layout data in
// assets/house/layout.json (storeys, rooms, walls with their openings, stairs,
// doors, furniture, named places and lists). The builder makes objects with
// box colliders and mesh renderers, sets names, tags and layers as the game
// expects them, gives every door its clips, and records what it built in the
// scene's HouseIndex for the builders that attach components afterwards.
// A piece marked "walkable": false (ceilings, roofs) blocks walkers beneath it
// but carries no navigation mesh on top.
//
// Layers and masks are written down in docs/layers.md; HouseLayers.h holds
// them as numbers.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Core.h"

namespace hh::content {

struct HouseBuildOptions {
    /// The layout file; empty takes HouseAssetsDir() + "/layout.json".
    std::string layoutPath;
};

/// Where the house's data lives: "house" in the data folder (see DataFolder.h).
std::string HouseAssetsDir();

/// Builds the house into `scene`. False when the layout could not be read or
/// had faults: each fault is logged, a bare floor is built when nothing could
/// be, and the scene stays playable. See HouseIndex::problems.
bool BuildHouse(Scene& scene, const HouseBuildOptions& options = {});
/// Builds the house from layout text, as BuildHouse does from the file; `origin` names it in messages.
bool BuildHouseFromText(Scene& scene, std::string_view text, const std::string& origin);

/// The "Game" scene's level with the default layout (the scene registry calls this).
void BuildGameHouse(Scene& scene);

}  // namespace hh::content
