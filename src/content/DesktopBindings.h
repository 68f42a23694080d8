// The desktop keys come from the game's key controller: each of its bindings
// replaces the key of the desktop mapping's entries with the same action.
// The player's desktop options (look speed per axis, inverted axes, full
// screen) come from the settings and follow them while the game runs.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/input/DesktopMapping.h"

namespace hh {
class DesktopRunner;
}
namespace hh::game {
class KeyControll;
}

namespace hh::content {

/// The default desktop table with the keys of the scene's KeyControll (if it has one).
std::vector<KeyBinding> DesktopBindingsFor(const Scene& scene);

/// The look factor per axis from "MouseX", "MouseY", "InvertX" and "InvertY" (the key table's
/// defaults for keys never written; a factor that is not a positive number counts as 1).
Vector2 LookAxisScale();

/// Keeps a window's mapping and screen mode in step with the active scene and the settings.
class DesktopOptions {
public:
    /// Once a frame: the key table when the scene or its key controller changed, the look
    /// factors, and full screen when "FullScreen" changed.
    void Apply(DesktopRunner& runner, const Scene* scene);

private:
    const Scene* scene_ = nullptr;
    Ref<game::KeyControll> keyControll_;
    std::vector<int> keys_;
    int fullscreen_ = -1;
};

}  // namespace hh::content
