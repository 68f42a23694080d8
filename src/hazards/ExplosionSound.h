// The sound of a blast that has ended: it plays on where the blast was and
// removes its object (with the smoke under it) once it has stopped, so a long
// game does not pile up silent sound objects.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class ExplosionSound : public Component {
    HH_COMPONENT(ExplosionSound)
public:
    void Update() override;
};

}  // namespace hh::game
