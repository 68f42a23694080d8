#include "content/player/PlayerRig.h"
#include "platform/render/Camera.h"

namespace hh::content {

void AddPlayerCamera(GameObject& view) {
    if (!view.GetComponent<Camera>()) view.AddComponent<Camera>()->fieldOfView = 60;
}

}  // namespace hh::content
