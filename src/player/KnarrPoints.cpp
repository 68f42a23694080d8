/*
 * Turns the player's entry into a trigger volume into a noise report and a creak, with the sound's
 * own length as the cooldown.
 */
#include "player/KnarrPoints.h"

#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"

namespace hh::game {

HH_REFLECT(KnarrPoints) { HH_FIELD(aud); }

void KnarrPoints::OnTriggerEnter(Collider& other) {
    AudioSource* creak = aud.get();
    // Without a sound source the board reports no noise either.
    if (!creak || creak->isPlaying() || other.gameObject().name() != "Player") return;
    Tavik_Helper::VethraHearing(&gameObject());
    creak->Play();
}

}  // namespace hh::game
