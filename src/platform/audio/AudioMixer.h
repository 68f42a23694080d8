// The mixer: sums what every playing source of a scene sounds like from the
// listener into a stereo buffer (interleaved left, right), with distance
// fall-off and a constant-power pan for spatial sources, the master volume
// (AudioListener::volume) and a soft clip so loud moments round off rather
// than crack.
//
// Rendering only reads the sources: it starts each voice at its current time
// and never moves a clock. The AudioSystem renders a frame's worth, hands it
// to the device and then advances the sources by the same time.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace hh {

class Scene;
class AudioSource;
class AudioListener;

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    /// Below this level the soft clip leaves samples as they are.
    static constexpr float kClipKnee = 0.8f;

    /// Mixes `frames` stereo frames of the scene's sources into `out` (2 * frames floats,
    /// overwritten). [Units: rate samples/s]
    static void Render(Scene& scene, float* out, int frames, int rate);
    static void Render(const std::vector<AudioSource*>& sources, const AudioListener* listener, float* out,
                       int frames, int rate);

    /// Gain of a spatial source at `distance` metres, 0 to 1, before the spatial blend.
    static float Attenuation(const AudioSource& s, float distance);
    /// Linear below kClipKnee, then bending smoothly toward (never past) 1.
    static float SoftClip(float x);
};

}  // namespace hh
