#include "flow/FadingMusic.h"

#include "platform/audio/AudioSource.h"

namespace hh::game {

void StepFadingMusic(const FadingMusicStep& rates, AudioSource* audio, float dt, bool& huntingStart, bool& soundPlay,
                     bool& huntingStop, float& volume) {
    if (audio) audio->volume = volume;
    if (!audio || !audio->isPlaying()) soundPlay = false;
    if (huntingStart) {
        volume += rates.fadeIn * dt;
        if (!soundPlay) {
            soundPlay = true;
            if (audio) audio->Play();
        }
        if (volume >= rates.ceiling) volume = rates.ceiling;
    }
    if (huntingStop) {
        soundPlay = false;
        volume -= dt * rates.fadeOut;
    }
    // While starting in a frame without game time (paused) the volume is still 0:
    // stopping then would restart the clip every frame until time runs again.
    if (volume <= 0 && !huntingStart) {
        volume = 0;
        if (audio) audio->Stop();
        huntingStop = false;
    }
}

}  // namespace hh::game
