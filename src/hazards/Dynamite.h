// The stick of dynamite a hunter throws: 2.1 s after it leaves her hand it
// becomes an explosion where it lies, turned 90 degrees about x, and is gone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class Dynamite : public Component {
    HH_COMPONENT(Dynamite)
public:
    /// From the throw to the blast. [Units: s of game time]
    static constexpr float kFuse = 2.1f;

    bool isTriggle = false;
    /// The explosion template.
    Ref<GameObject> Explosion;

    void Start() override;

private:
    Routine fuse();
};

}  // namespace hh::game
