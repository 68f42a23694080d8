// The menu's 3D set: the house seen from the front yard, the backyard with
// the hunters' models, and the two camera stations the menu moves between
// (`CameraPos` 0 at the house, 1 in the yard). Objects are named after the
// menu controller's fields so the menu's builder wires them by name.
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

void BuildMenuSet(Scene& scene);

}  // namespace hh::content
