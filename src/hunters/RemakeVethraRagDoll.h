// The Remake hunter's split body after a shot: it does not fade. When it
// starts it calls both hunters to the noise, hides her and leaves
// "VethraRespawn", which brings her back after the death time plus the
// extra time and then removes this body.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class Tavik_Helper;

class RemakeVethraRagDoll : public Component {
    HH_COMPONENT(RemakeVethraRagDoll)
public:
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The hunter object to hide.
    Ref<GameObject> RemakeVethra;
    /// The respawn template.
    Ref<GameObject> VethraRespawn;
    /// [Units: s]
    float EctraTime = 0;
    std::vector<Ref<GameObject>> VethraPos;
    /// The hunter object handed to the respawn.
    Ref<GameObject> Vethra;

    void Start() override;

    void SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra, float extra);

private:
    Routine fall();
};

}  // namespace hh::game
