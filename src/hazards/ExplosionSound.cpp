/*
 * Checks every frame whether the sound still plays. An object without an audio source is removed
 * at its first update.
 */
#include "hazards/ExplosionSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"

namespace hh::game {

HH_REFLECT(ExplosionSound) {}

void ExplosionSound::Update() {
    const AudioSource* sound = GetComponent<AudioSource>();
    if (!sound || !sound->isPlaying()) scene().Destroy(&gameObject());
}

}  // namespace hh::game
