/*
 * Mixes voices by adding them into one buffer. Render clears the buffer, works out one pair of
 * gains per source, adds the main voice and one-shots at that source's pitch, and last applies the
 * master volume and soft clip to the sum. Gains stay fixed for the whole buffer, so movement is
 * heard from one call to the next.
 */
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
        // Blends between full level and the distance gain: attenuation 0.2 at blend 0.5 gives 0.6.
        g *= 1.0f + (AudioMixer::Attenuation(s, d) - 1.0f) * blend;
        // A source practically at the listener has no direction, so it stays centred and the
        // division by a tiny distance is avoided.
        if (d > 1e-4f) pan = listener->transform().InverseTransformDirection(rel / d).x * blend;
    }
    // Constant power, scaled so a centred source keeps its level in each channel.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    // Pan 0 makes the angle pi/4, where sine and cosine are both 0.707, and sqrt(2) brings each
    // channel back to g. Pan 1 leaves the left at about 0 and the right at 1.414 g.
    const float k = std::sqrt(2.0f) * g;
    return {std::cos(angle) * k, std::sin(angle) * k};
}

void AddVoice(const AudioVoice& v, float pitch, Gains g, float* out, int frames, int rate) {
    const AudioClip& c = *v.clip;
    const float* data = c.data().data();
    const size_t count = c.data().size();
    if (count == 0) return;
    const double n = double(count);
    // Clip samples moved per output frame: a 22050 Hz clip at pitch 1 into a 44100 Hz mix steps by
    // 0.5.
    const double step = double(pitch) * c.frequency() / rate;
    double pos = v.time * c.frequency();
    const float l = g.left * v.volumeScale, r = g.right * v.volumeScale;
    int i = 0;
    while (i < frames) {
        if (pos >= n) {
            if (!v.loop) return;
            // Keeps the fraction across the seam: position 10.5 in a clip of 10 samples continues
            // at 0.5.
            pos = std::fmod(pos, n);
        }
        // The run of frames whose two taps both lie inside the clip needs no checks.
        int run = frames - i;
        // With 10 samples, position 7.5 and step 0.5, the run is (9 - 7.5) / 0.5 = 3 frames, at
        // 7.5, 8 and 8.5; position 9 then takes the last-sample path. At step 0 the position never
        // moves, so the run covers all remaining frames.
        if (pos >= n - 1)
            run = 0;
        else if (step > 0)
            run = int(std::min<double>(run, std::ceil((n - 1 - pos) / step)));
        if (run <= 0) {  // the last sample: its right-hand tap wraps or is silence
            size_t at = size_t(pos);
            float f = float(pos - double(at));
            float x = data[at] * (1 - f) + (v.loop ? data[0] : 0.0f) * f;
            out[2 * i] += x * l;
            out[2 * i + 1] += x * r;
            ++i;
            pos += step;
            continue;
        }
        for (int k = 0; k < run; ++k, ++i, pos += step) {
            size_t at = size_t(pos);
            // The break skips the increments, so the outer loop handles this same frame again as
            // the last sample and none is lost.
            if (at + 1 >= count) break;  // summed steps may land a hair past the estimate
            float f = float(pos - double(at));
            float x = data[at] + (data[at + 1] - data[at]) * f;
            out[2 * i] += x * l;
            out[2 * i + 1] += x * r;
        }
    }
}

}  // namespace

float AudioMixer::Attenuation(const AudioSource& s, float distance) {
    // The lower bound keeps the division below away from zero, and maxD never falls under minD, as
    // clamp requires. At 4 m with a minimum of 1, Logarithmic gives 0.25; so does Linear with a
    // maximum of 5.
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
    // The curve leaves the knee with slope 1, so there is no audible corner; an input of 1 comes
    // out at about 0.95.
    float y = kClipKnee + room * std::tanh((a - kClipKnee) / room);
    return x < 0 ? -y : y;
}

void AudioMixer::Render(const std::vector<AudioSource*>& sources, const AudioListener* listener, float* out,
                        int frames, int rate) {
    if (frames <= 0) return;
    // Clearing comes before the pause check, so a paused mix is silence rather than old data.
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    if (AudioListener::pause()) return;
    for (const AudioSource* s : sources) {
        if (!s || !s->isActiveAndEnabled() || !s->isPlaying()) continue;
        const Gains g = SourceGains(*s, listener);
        if (g.left == 0 && g.right == 0) continue;
        const float pitch = s->effectivePitch();
        // Null while the main clip is paused, though one-shots can still bring the source this
        // far.
        if (const AudioVoice* v = s->mainVoice()) AddVoice(*v, pitch, g, out, frames, rate);
        for (const AudioVoice& v : s->oneShots()) AddVoice(v, pitch, g, out, frames, rate);
    }
    const float master = AudioListener::volume();
    for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftClip(out[i] * master);
}

void AudioMixer::Render(Scene& scene, float* out, int frames, int rate) {
    AudioSystem* sys = scene.findSystem<AudioSystem>();
    if (!sys) {
        // A negative count must become 0 before the cast, or it would turn into a huge size.
        std::fill(out, out + size_t(std::max(frames, 0)) * kChannels, 0.0f);
        return;
    }
    Render(sys->sources(), sys->listener(), out, frames, rate);
}

}  // namespace hh
