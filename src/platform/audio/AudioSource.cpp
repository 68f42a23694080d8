/*
 * Keeps one source's playback state: a main voice with playing and paused flags, and a list of
 * one-shot voices. Play and PlayOneShot start voices at time 0, then count, record and announce
 * them; Advance moves them on and drops those that have ended. Enabling adds the source to its
 * scene's AudioSystem, which drives Advance. The play counts and the start listener are shared by
 * all sources.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {

// Frame times are float sums; a voice this close to its end has ended, so that thirty
// frames of 1/60 s end a 0.5 s clip and not a frame later.
constexpr double kEndEpsilon = 1e-6;

// Built on first use, so it is ready whatever order the files' statics are initialised in.
std::unordered_map<std::string, int>& PlayCounts() {
    static std::unordered_map<std::string, int> m;
    return m;
}

// True when the voice has run past its end (a looping voice wraps instead).
bool AdvanceVoice(AudioVoice& v, double d) {
    const double len = v.clip ? v.clip->length() : 0;
    v.time += d;
    if (v.loop && len > 0) {
        // The overshoot is kept, even over several rounds: 2.3 s in a 1 s loop becomes 0.3 s.
        if (v.time >= len) v.time = std::fmod(v.time, len);
        return false;
    }
    return v.time >= len - kEndEpsilon;
}

}  // namespace

HH_REFLECT(AudioSource) {
    HH_FIELD(volume);
    HH_FIELD(pitch);
    HH_FIELD(loop);
    HH_FIELD(playOnAwake);
    HH_FIELD(mute);
    HH_FIELD(spatialBlend);
    HH_FIELD(minDistance);
    HH_FIELD(maxDistance);
    HH_OP(Play);
    HH_OP(Stop);
    HH_OP(Pause);
    HH_OP(UnPause);
    r.property("isPlaying", &AudioSource::isPlaying);
    r.property("lastPlayed", &AudioSource::lastPlayed);
}

// The voices, flags and last played name are left at their defaults. A new setting must be added
// to this list by hand, or copies lose it.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      rolloff(o.rolloff) {}

void AudioSource::CountStart(const AudioClip& c) { ++PlayCounts()[c.name()]; }

namespace {
AudioSource::StartListener& startListener() {
    static AudioSource::StartListener l;
    return l;
}
}  // namespace

void AudioSource::SetStartListener(StartListener listener) { startListener() = std::move(listener); }

void AudioSource::announceStart(const AudioClip& c) const {
    if (const StartListener& l = startListener()) l(*this, c);
}

int AudioSource::PlayCount(const std::string& clipName) {
    auto it = PlayCounts().find(clipName);
    return it == PlayCounts().end() ? 0 : it->second;
}

void AudioSource::ResetPlayCounts() { PlayCounts().clear(); }

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // The voice holds its own reference to the clip, so assigning another to `clip` changes
    // nothing heard until the next Play.
    main_ = AudioVoice{clip, 0, 1, loop};
    playing_ = true;
    paused_ = false;
    CountStart(*clip);
    lastPlayed_ = clip->name();
    // Comes last, so the listener sees the source already playing.
    announceStart(*clip);
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    main_.time = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Ignored when nothing plays, so isPaused() cannot become true without a clip under way.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipRef c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    CountStart(*c);
    lastPlayed_ = c->name();
    // `c` is moved into the voice below. This second reference keeps the clip alive for the
    // announcement even if the listener stops the source, which empties `oneShots_`.
    const AudioClipRef started = c;
    oneShots_.push_back(AudioVoice{std::move(c), 0, std::isfinite(volumeScale) ? volumeScale : 1.0f, false});
    announceStart(*started);
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::setTime(double seconds) {
    // Limits by the clip in the voice, which may differ from `clip`; before the first Play only
    // `clip` is there to ask. Play resets the time to 0, so a position has to be set after it.
    const double len = main_.clip ? main_.clip->length() : (clip ? clip->length() : 0);
    main_.time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, len) : 0.0;
}

// A negative pitch becomes 0, which holds the voices in place; time never runs backwards.
float AudioSource::effectivePitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f; }

void AudioSource::Advance(double seconds) {
    if (!(seconds > 0) || (!playing_ && oneShots_.empty())) return;  // a silent source costs nothing
    // Half a second at pitch 2 moves each voice 1 s into its clip.
    const double d = seconds * effectivePitch();
    if (playing_ && !paused_) {
        main_.loop = loop;  // the game may switch looping while it plays
        if (AdvanceVoice(main_, d)) {
            playing_ = false;
            main_.time = 0;
        }
    }
    // The predicate also advances the voice, which works because remove_if calls it exactly once
    // per element.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [d](AudioVoice& v) { return AdvanceVoice(v, d); }),
                    oneShots_.end());
}

void AudioSource::OnEnable() {
    scene().system<AudioSystem>().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* sys = scene().findSystem<AudioSystem>()) sys->Remove(this);
}

}  // namespace hh
