/*
 * Sounds once, on the first trigger contact.
 */
#include "hunters/RagDollSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"

namespace hh::game {

HH_REFLECT(RagDollSounds) { HH_FIELD(IsPlayed); }

void RagDollSounds::OnTriggerEnter(Collider&) {
    if (IsPlayed) return;
    // Set before the source is looked up, so a missing source also uses up the one chance.
    IsPlayed = true;
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
}

}  // namespace hh::game
