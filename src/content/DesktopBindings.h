// The desktop keys come from the game's key controller: each of its bindings
// replaces the key of the desktop mapping's entries with the same action.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/DesktopMapping.h"

namespace hh::content {

/// The default desktop table with the keys of the scene's KeyControll (if it has one).
std::vector<KeyBinding> DesktopBindingsFor(const Scene& scene);

}  // namespace hh::content
