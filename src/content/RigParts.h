// What the rigs that complete the house's figures share: finding the
// house's objects, laying a figure on one layer, and the eye cameras the
// sight checks test the player against.
#pragma once

#include <string>

#include "platform/core/Core.h"

namespace hh {
class Camera;
}  // namespace hh

namespace hh::content {

/// The first object of that name not about to go, active or not; null when none.
GameObject* Existing(Scene& s, const std::string& name);
/// The object at `path` below `o`; null when `o` or the path is missing.
GameObject* ChildOf(GameObject* o, const char* path);
/// `o` and everything below it on `layer`.
void SetLayerDeep(GameObject* o, int layer);
/// An eye: a camera that never draws but gives a fixed 16:9 view to test against.
Camera* EyeCamera(GameObject& eye, float fieldOfView, float far);

}  // namespace hh::content
