/*
 * Gives a view object its camera and sets how near it draws; an existing camera keeps its field of
 * view.
 */
#include "content/player/PlayerRig.h"
#include "platform/render/Camera.h"

namespace hh::content {

void AddPlayerCamera(GameObject& view) {
    if (!view.GetComponent<Camera>()) view.AddComponent<Camera>()->fieldOfView = 60;
}

void SetPlayerViewNearClip(GameObject& view) {
    if (auto* cam = view.GetComponent<Camera>()) cam->nearClipPlane = 0.08f;
}

}  // namespace hh::content
