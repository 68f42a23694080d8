// A sound source on a scene object: a clip it plays (once or looping) and
// one-shots layered over it, with a volume, a pitch and, when spatial, a
// fall-off with distance from the listener.
//
// Its playback clock is advanced by the scene's AudioSystem after LateUpdate
// in unscaled frame time: sounds keep playing while the game is paused
// (time scale 0) and keep their pitch during sped-up sequences. Headless, the
// same clock runs, so a source reports playing for exactly its clip's length
// divided by its pitch, and one-shots finish on their own.
//
// isPlaying() is true while the clip or any one-shot still sounds. A source
// that is disabled or on an inactive object plays nothing: Play and
// PlayOneShot are ignored, and disabling it stops it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh {

/// How a spatial source fades with distance d from the listener:
/// Logarithmic: minDistance / d, held at its maxDistance value beyond it;
/// Linear: 1 at minDistance down to 0 at maxDistance.
enum class AudioRolloff { Logarithmic, Linear };

/// One sounding clip on a source: its main clip or a one-shot.
struct AudioVoice {
    AudioClipRef clip;
    double time = 0;  // [Units: s] into the clip
    float volumeScale = 1;
    bool loop = false;
};

class AudioSource : public Component {
    HH_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    /// 0 to 1.
    float volume = 1;
    /// Playback rate; 2 plays an octave up in half the time. [Limit: 0 to 3]
    float pitch = 1;
    bool loop = false;
    /// Plays `clip` whenever the source becomes active and enabled.
    bool playOnAwake = false;
    bool mute = false;
    /// 0: heard the same everywhere (music, interface); 1: fully placed in the world.
    float spatialBlend = 0;
    /// Inside it the source is at full volume. [Units: m] [Limit: > 0]
    float minDistance = 1;
    /// Where the fall-off stops. [Units: m]
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    AudioSource() = default;
    /// A copy (Instantiate) takes the settings, not what the original is playing.
    AudioSource(const AudioSource& other);

    /// Plays `clip` from its start (a clip already playing starts over).
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip where it is; one-shots play on.
    void Pause();
    void UnPause();
    /// Plays `c` once over whatever the source plays, at `volume` times `volumeScale`.
    void PlayOneShot(AudioClipRef c, float volumeScale = 1);

    bool isPlaying() const;
    /// The name of the clip this source last started (Play or PlayOneShot); "" before the first.
    const std::string& lastPlayed() const { return lastPlayed_; }
    bool isPaused() const { return playing_ && paused_; }
    /// Seconds into the clip. [Units: s]
    double time() const { return main_.time; }
    void setTime(double seconds);

    // ---- for the mixer and the AudioSystem ----
    /// The clip's voice while it sounds (not paused), else null.
    const AudioVoice* mainVoice() const { return playing_ && !paused_ ? &main_ : nullptr; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
    /// The pitch as the mixer applies it (clamped, NaN taken as 1).
    float effectivePitch() const;
    /// Moves every voice on by `seconds` of unscaled time; voices past their end stop.
    void Advance(double seconds);

    /// How many times a clip of that name has started on any source (Play and PlayOneShot).
    static int PlayCount(const std::string& clipName);
    static void ResetPlayCounts();

    /// Hears every clip that starts on any source (Play and PlayOneShot), once it has started
    /// (the sound captions listen here). One listener at a time; null removes it.
    using StartListener = std::function<void(const AudioSource& source, const AudioClip& clip)>;
    static void SetStartListener(StartListener listener);

    void OnEnable() override;
    void OnDisable() override;

private:
    static void CountStart(const AudioClip& c);
    void announceStart(const AudioClip& c) const;

    AudioVoice main_;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<AudioVoice> oneShots_;
    std::string lastPlayed_;
};

}  // namespace hh
