// Top-down plans of the house for review: one PNG per storey and one of the
// yard, with rooms, walls, doors (by name), hiding places, the hunters'
// search positions (by index: V for Vethra, G for Vovuvad) and the item
// positions (yellow; orange for drawers, violet for the special ones).
// `hushhouse --map DIR` calls WriteHouseMaps(DIR).
#pragma once

#include <string>

#include "platform/core/Core.h"

namespace hh::content {

/// Builds the house in a scene of its own and writes DIR/house_<storey>.png; returns how many files were written.
int WriteHouseMaps(const std::string& dir);
/// The same for a scene the house is already built in.
int WriteHouseMaps(Scene& scene, const std::string& dir);

}  // namespace hh::content
