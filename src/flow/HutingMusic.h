// The chase music. Hunters call MStart when a chase begins and MEnd when
// they lose the player: the music fades in over 5 s (0.2 of full volume per
// second of game time) and out at 0.6 per second when `IsFast`, else 0.4
// (1.67 s or 2.5 s from full volume). An MStart during a fade-out starts
// the clip again and fades in from where the volume is.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace hh::game {

class HutingMusic : public Component {
    HH_COMPONENT(HutingMusic)
public:
    static constexpr float kFadeIn = 0.2f;        // [Units: 1/s]
    static constexpr float kFadeOutFast = 0.6f;   // [Units: 1/s]
    static constexpr float kFadeOutSlow = 0.4f;   // [Units: 1/s]

    /// The music source, set in the scene.
    Ref<AudioSource> Audio;
    /// Fade out at the faster rate.
    bool IsFast = false;
    // (state)
    bool HuntingStart = false;  // fading in or holding
    bool SoundPlay = false;     // the source was started and plays
    bool HuntingStop = false;   // fading out
    /// Current volume, 0 to 1.
    float volume = 0;

    void MStart();
    void MEnd();

    void Start() override;
    void Update() override;
};

}  // namespace hh::game
