/*
 * Drives a scene's sound once per late frame. Tick renders from the voices' current times, submits
 * the result and only then advances the sources; advancing first would cut the start off each new
 * sound. Sources and listeners enter and leave through Add and Remove, and references that have
 * gone null are skipped.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Probe.h"
#include "platform/core/RefList.h"
#include "platform/core/Time.h"

namespace hh {

namespace {

[[maybe_unused]] const bool g_probesRegistered = (AudioSystem::RegisterProbes(), true);

}  // namespace

void AudioSystem::RegisterProbes() {
    Probes::Register("played", [](Scene&, const std::string& clip, std::string&) {
        std::optional<Value> out(std::in_place);
        // A clip that was never started reports 0, not an empty result.
        out->v.emplace<int>(AudioSource::PlayCount(clip));
        return out;
    });
}

void AudioSystem::Add(AudioSource* s) { AddUnique(sources_, s); }
void AudioSystem::Remove(AudioSource* s) { RemoveRef(sources_, s); }
void AudioSystem::Add(AudioListener* l) { AddUnique(listeners_, l); }
void AudioSystem::Remove(AudioListener* l) { RemoveRef(listeners_, l); }

std::vector<AudioSource*> AudioSystem::sources() {
    std::vector<AudioSource*> out;
    out.reserve(sources_.size());
    for (auto& r : sources_)
        if (AudioSource* s = r.get()) out.push_back(s);
    // Fewer pointers than references means some went null, so the list is pruned only then.
    if (out.size() != sources_.size()) RemoveRef<AudioSource>(sources_, nullptr);
    return out;
}

AudioListener* AudioSystem::listener() {
    // With several active listeners, the earliest in the list wins.
    for (auto& r : listeners_)
        if (AudioListener* l = r.get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioSystem::OnLateFrame(float) { Tick(Time::unscaledDeltaTime()); }

void AudioSystem::Tick(double seconds) {
    if (!(seconds > 0)) return;
    std::vector<AudioSource*> live = sources();
    AudioDevice& dev = AudioEngine::device();
    if (!dev.silent()) {
        // Carries the fraction of a frame to the next tick, so the sound keeps pace with the
        // clock. At 44100 Hz, 1/144 s is 306.25 frames: 306 are sent, and about every fourth tick
        // sends 307.
        pendingFrames_ += seconds * dev.sampleRate();
        int frames = int(std::floor(pendingFrames_));
        pendingFrames_ -= frames;
        if (frames > 0) {
            mix_.resize(size_t(frames) * AudioMixer::kChannels);
            AudioMixer::Render(live, listener(), mix_.data(), frames, dev.sampleRate());
            dev.Submit(mix_.data(), frames);
        }
    }
    // Checked after the mix, so a paused game still feeds the device silence while the clocks
    // stand still.
    if (AudioListener::pause()) return;
    for (AudioSource* s : live) s->Advance(seconds);
}

}  // namespace hh
