// A creaking floorboard: the player's body stepping on it (into its volume)
// makes a noise for Vethra here and plays the creak, unless the creak is
// still sounding.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class AudioSource;
}

namespace hh::game {

class KnarrPoints : public Component {
    HH_COMPONENT(KnarrPoints)
public:
    /// The creak.
    Ref<AudioSource> aud;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
