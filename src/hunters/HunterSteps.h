// A hunter's footsteps: her walk clip calls FootStep at each footfall, and
// the steps sound from her feet, so a player hears her coming through the
// house before seeing her. The clips are taken in turn (no random draw: the
// game's one generator must not depend on how often a clip loops).
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh {
class AudioSource;
}

namespace hh::game {

class HunterSteps : public Component {
    HH_COMPONENT(HunterSteps)
public:
    std::vector<AudioClipRef> Steps;
    Ref<AudioSource> Source;
    /// [Limit: 0 to 1]
    float Volume = 1;

    void FootStep();

private:
    size_t next_ = 0;
};

}  // namespace hh::game
