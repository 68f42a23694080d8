// The frame step shared by the two fading music sources (the chase music and
// the yard music / falling sound): volume up while started, down while
// stopped, the source started from its beginning when it should sound and
// stopped once the volume is gone.
#pragma once

namespace hh {
class AudioSource;
}

namespace hh::game {

struct FadingMusicStep {
    float fadeIn;    // volume per second while started [Units: 1/s]
    float ceiling;   // the volume it holds at, 0 to 1
    float fadeOut;   // volume per second while stopped [Units: 1/s]
};

/// One frame of `dt` seconds of game time; a null source is skipped.
void StepFadingMusic(const FadingMusicStep& rates, AudioSource* audio, float dt, bool& huntingStart, bool& soundPlay,
                     bool& huntingStop, float& volume);

}  // namespace hh::game
