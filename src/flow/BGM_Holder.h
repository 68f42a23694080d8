// A fading music source for the menu's yard music and the player's falling
// sound: the chase music's behaviour with other rates. It fades in at 0.8 per
// second up to `Volume` (0.7 with `CustomVolume`, else 0.3) and out at 0.2
// per second. The audio source is the one on the same object.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace hh::game {

class BGM_Holder : public Component {
    HH_COMPONENT(BGM_Holder)
public:
    static constexpr float kFadeIn = 0.8f;   // [Units: 1/s]
    static constexpr float kFadeOut = 0.2f;  // [Units: 1/s]

    /// Set in the scene: the louder cap.
    bool CustomVolume = false;
    Ref<AudioSource> Audio;
    /// The volume it fades up to, 0 to 1.
    float Volume = 0.3f;
    // (state)
    bool HuntingStart = false;
    bool SoundPlay = false;
    bool HuntingStop = false;
    float volume = 0;

    void MStart();
    void MEnd();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace hh::game
