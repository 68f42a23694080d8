// The end scene's set: the front yard at dawn, the car, the garden tree and
// the points where the ending places the hunters' figures (both at home, one
// at home, nobody at home). Objects are named after DoorEndManager's fields.
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

void BuildEndSet(Scene& scene);

}  // namespace hh::content
