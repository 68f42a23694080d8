// A security camera's picture is drawn on one frame in three (20 a second
// at 60): enough for a monitor, and a third of the cost of drawing the house
// a second time every frame. The first frame it is shown it draws at once,
// so its screen never shows an old picture. (A script that draws only the
// frames it takes pictures of sees the monitor's picture on the frames that
// draw it: the first one of a camera's turn and every third after.)
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace hh {
class Camera;
}

namespace hh::content::cameras {

class MonitorRefresh : public Component {
    HH_COMPONENT(MonitorRefresh)
public:
    /// Frames from one picture to the next.
    int Every = 3;
    Ref<Camera> Cam;

    void OnEnable() override;
    void LateUpdate() override;

private:
    uint64_t shown_ = 0;
};

}  // namespace hh::content::cameras
