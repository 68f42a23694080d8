/*
 * Switches the images below this object on or off whenever the touch-seen state differs from the
 * last one applied.
 */
#include "menu/StickVisibility.h"

#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace hh::game {

HH_REFLECT(StickVisibility) {}

void StickVisibility::LateUpdate() {
    const bool show = Input::touchSeen();
    if (shown_ == int(show)) return;
    shown_ = int(show);
    std::vector<Image*> images;
    // Starting from the children leaves an Image on this object itself alone.
    for (GameObject* child : gameObject().children()) child->GetComponentsInChildren<Image>(images, true);
    for (Image* img : images)
        if (img->enabled() != show) img->setEnabled(show);
}

}  // namespace hh::game
