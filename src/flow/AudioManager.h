// The registry of the game scene's shared sound clips: every component that
// plays one of these takes it from here. Clips are named after their field
// (or list) so that scripts can count how often each one played.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh::game {

class AudioManager : public Component {
    HH_COMPONENT(AudioManager)
public:
    AudioClipRef TomatoHit;
    AudioClipRef RemakeVethraHit;
    AudioClipRef RemakeVethraBed;
    /// An item landing in the Christmas snow.
    AudioClipRef SnowDrop;
    AudioClipRef BabyBite;
    AudioClipRef GetCaughtByMonster;
    AudioClipRef GetVovuvadCaughtOnBed;
    AudioClipRef GetVovuvadCaught;
    AudioClipRef GetCaughtOnBed;
    AudioClipRef GetCaught;
    AudioClipRef PlayerGetHit;
    /// The day title's jingle.
    AudioClipRef DayShow;
    /// Crouching and standing up.
    AudioClipRef 蹲起音效;
    AudioClipRef PlyaerFall;
    // Footsteps by ground and theme.
    std::vector<AudioClipRef> SnowStep;
    std::vector<AudioClipRef> GrusStep;
    std::vector<AudioClipRef> WoodStep_Nightmare;
    std::vector<AudioClipRef> WoodStep;
    std::vector<AudioClipRef> WoodStep_Player;
    std::vector<AudioClipRef> WaterStep;  // not played by the game logic
    std::vector<AudioClipRef> SkeletonFindPlayerSounds;
    std::vector<AudioClipRef> VethraSounds;
    std::vector<AudioClipRef> VovuvadSounds;
    std::vector<AudioClipRef> VovuvadLaugh;
    std::vector<AudioClipRef> BabySounds;
};

}  // namespace hh::game
