// The thud of a fallen body: the first thing its trigger volume touches
// plays the object's own sound once; later contacts are silent.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class RagDollSounds : public Component {
    HH_COMPONENT(RagDollSounds)
public:
    bool IsPlayed = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
