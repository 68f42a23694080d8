#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {

struct Gains {
    float left = 1, right = 1;
};

Gains SourceGains(const AudioSource& s, const AudioListener* listener) {
    float g = s.mute ? 0.0f : std::clamp(std::isfinite(s.volume) ? s.volume : 0.0f, 0.0f, 1.0f);
    float blend = std::clamp(std::isfinite(s.spatialBlend) ? s.spatialBlend : 0.0f, 0.0f, 1.0f);
    float pan = 0;
    if (listener && blend > 0) {
        Vector3 rel = s.transform().position() - listener->transform().position();
        float d = rel.magnitude();
        g *= 1.0f + (AudioMixer::Attenuation(s, d) - 1.0f) * blend;
        if (d > 1e-4f) pan = listener->transform().InverseTransformDirection(rel / d).x * blend;
    }
    // Constant power, scaled so a centred source keeps its level in each channel.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    const float k = std::sqrt(2.0f) * g;
    return {std::cos(angle) * k, std::sin(angle) * k};
}

void AddVoice(const AudioVoice& v, float pitch, Gains g, float* out, int frames, int rate) {
    const AudioClip& c = *v.clip;
    const auto& data = c.data();
    const double n = double(data.size());
    if (n == 0) return;
    const double step = double(pitch) * c.frequency() / rate;
    double pos = v.time * c.frequency();
    const float l = g.left * v.volumeScale, r = g.right * v.volumeScale;
    for (int i = 0; i < frames; ++i, pos += step) {
        if (pos >= n) {
            if (!v.loop) break;
            pos = std::fmod(pos, n);
        }
        size_t at = size_t(pos);
        float f = float(pos - double(at));
        float a = data[at];
        float b = at + 1 < data.size() ? data[at + 1] : (v.loop ? data[0] : 0.0f);
        float x = a + (b - a) * f;
        out[2 * i] += x * l;
        out[2 * i + 1] += x * r;
    }
}

}  // namespace

float AudioMixer::Attenuation(const AudioSource& s, float distance) {
    const float minD = std::max(1e-3f, s.minDistance);
    const float maxD = std::max(minD, s.maxDistance);
    const float d = std::clamp(distance, minD, maxD);
    if (s.rolloff == AudioRolloff::Linear) return maxD > minD ? 1.0f - (d - minD) / (maxD - minD) : 1.0f;
    return minD / d;
}

float AudioMixer::SoftClip(float x) {
    if (!std::isfinite(x)) return 0;
    float a = std::fabs(x);
    if (a <= kClipKnee) return x;
    const float room = 1.0f - kClipKnee;
    float y = kClipKnee + room * std::tanh((a - kClipKnee) / room);
    return x < 0 ? -y : y;
}

void AudioMixer::Render(const std::vector<AudioSource*>& sources, const AudioListener* listener, float* out,
                        int frames, int rate) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    if (AudioListener::pause()) return;
    for (const AudioSource* s : sources) {
        if (!s || !s->isActiveAndEnabled() || !s->isPlaying()) continue;
        const Gains g = SourceGains(*s, listener);
        if (g.left == 0 && g.right == 0) continue;
        const float pitch = s->effectivePitch();
        if (const AudioVoice* v = s->mainVoice()) AddVoice(*v, pitch, g, out, frames, rate);
        for (const AudioVoice& v : s->oneShots()) AddVoice(v, pitch, g, out, frames, rate);
    }
    const float master = AudioListener::volume();
    for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftClip(out[i] * master);
}

void AudioMixer::Render(Scene& scene, float* out, int frames, int rate) {
    AudioSystem* sys = scene.findSystem<AudioSystem>();
    if (!sys) {
        std::fill(out, out + size_t(std::max(frames, 0)) * kChannels, 0.0f);
        return;
    }
    Render(sys->sources(), sys->listener(), out, frames, rate);
}

}  // namespace hh
