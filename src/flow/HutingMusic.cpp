/*
 * Fades one audio source in and out on request. MStart and MEnd only flip flags; the next Update
 * hands these and the volume to StepFadingMusic.
 */
#include "flow/HutingMusic.h"

#include "flow/FadingMusic.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"

namespace hh::game {

HH_REFLECT(HutingMusic) {
    HH_FIELD(Audio);
    HH_FIELD(IsFast);
    HH_FIELD(HuntingStart);
    HH_FIELD(SoundPlay);
    HH_FIELD(HuntingStop);
    HH_FIELD(volume);
    HH_OP(MStart);
    HH_OP(MEnd);
}

void HutingMusic::MStart() {
    HuntingStart = true;
    HuntingStop = false;
}

void HutingMusic::MEnd() {
    HuntingStart = false;
    HuntingStop = true;
}

void HutingMusic::Start() {
    volume = 0;
    HuntingStart = SoundPlay = HuntingStop = false;
}

void HutingMusic::Update() {
    // IsFast is read again on each Update, so a change during a fade-out applies from the next
    // frame.
    FadingMusicStep step{kFadeIn, 1.0f, IsFast ? kFadeOutFast : kFadeOutSlow};
    StepFadingMusic(step, Audio.get(), Time::deltaTime(), HuntingStart, SoundPlay, HuntingStop, volume);
}

}  // namespace hh::game
