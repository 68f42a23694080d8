// The ears of the scene, usually on the player's camera: spatial sources are
// placed and faded relative to it. Also home of the master volume.
//
// With no active listener spatial sources are heard as if they were not
// spatial (full volume, centred).
#pragma once

#include "platform/core/Component.h"

namespace hh {

class AudioListener : public Component {
    HH_COMPONENT(AudioListener)
public:
    /// The master volume of everything heard, 0 to 1.
    static float volume();
    static void setVolume(float v);
    /// While true no source's clock moves and nothing is heard.
    static bool pause();
    static void setPause(bool p);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
