/*
 * Keeps the fade's state between frames and hands it to StepFadingMusic with this source's rates.
 * MStart and MEnd only swap the two request flags; the change is heard through later Updates.
 */
#include "flow/BGM_Holder.h"

#include "flow/FadingMusic.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"

namespace hh::game {

HH_REFLECT(BGM_Holder) {
    HH_FIELD(CustomVolume);
    HH_FIELD(Audio);
    HH_FIELD(Volume);
    HH_FIELD(HuntingStart);
    HH_FIELD(SoundPlay);
    HH_FIELD(HuntingStop);
    HH_FIELD(volume);
    HH_OP(MStart);
    HH_OP(MEnd);
}

void BGM_Holder::MStart() {
    HuntingStart = true;
    HuntingStop = false;
}

void BGM_Holder::MEnd() {
    HuntingStart = false;
    HuntingStop = true;
}

void BGM_Holder::Awake() {
    Volume = CustomVolume ? 0.7f : 0.3f;
    Audio = GetComponent<AudioSource>();
}

// Clears the requests too, so an MStart made before this runs is lost.
void BGM_Holder::Start() {
    volume = 0;
    HuntingStart = SoundPlay = HuntingStop = false;
}

void BGM_Holder::Update() {
    StepFadingMusic({kFadeIn, Volume, kFadeOut}, Audio.get(), Time::deltaTime(), HuntingStart, SoundPlay, HuntingStop,
                    volume);
}

}  // namespace hh::game
