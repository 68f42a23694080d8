#include "content/hazards/MonitorRefresh.h"

#include "platform/core/ReflectionRef.h"
#include "platform/render/Camera.h"

namespace hh::content::cameras {

HH_REFLECT(MonitorRefresh) {
    HH_FIELD(Every);
    HH_FIELD(Cam);
}

void MonitorRefresh::OnEnable() {
    shown_ = 0;
    if (Camera* c = Cam.get()) c->setEnabled(true);
}

// Runs after every frame's work and before the frame is drawn: it decides whether this one draws.
void MonitorRefresh::LateUpdate() {
    if (Camera* c = Cam.get()) c->setEnabled(Every <= 1 || shown_ % uint64_t(Every) == 0);
    ++shown_;
}

}  // namespace hh::content::cameras
