/*
 * Plays footstep clips in a fixed cycle, one per call.
 */
#include "hunters/HunterSteps.h"

#include "flow/ClipValue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"

namespace hh::game {

HH_REFLECT(HunterSteps) {
    HH_FIELD(Steps);
    HH_FIELD(Source);
    HH_FIELD(Volume);
    HH_OP(FootStep);
}

void HunterSteps::FootStep() {
    AudioSource* source = Source.get();
    if (!source || Steps.empty()) return;
    // Wrapping before use keeps the index valid if the list has shrunk; an empty slot still uses
    // its turn.
    next_ %= Steps.size();
    if (const AudioClipRef& clip = Steps[next_++]) source->PlayOneShot(clip, Volume);
}

}  // namespace hh::game
