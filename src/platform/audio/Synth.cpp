/*
 * Generates mono sample buffers, reshapes them in place and turns the result into a clip. No state
 * lasts between calls: noise generators and filter memories start afresh, so equal arguments give
 * equal samples. Lengths pass through Frames and frequencies through SafeHz, which bound unusable
 * input. Samples may go beyond -1 to 1 along the way, since only Clip clamps them. Filters and
 * decays change the peak, so Normalize belongs after them.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: small, fast, and ours alone.
struct Noise {
    uint32_t s;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;  // -1 to 1
    }
};

// Phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at 0
// through 0 at 0.25 to 1 at 0.5, then back down.
float WaveAt(Synth::Wave w, double phase, float duty) {
    double p = phase - std::floor(phase);  // 0 to 1
    switch (w) {
        case Synth::Wave::Sine: return float(std::sin(kTwoPi * p));
        case Synth::Wave::Square: return p < duty ? 1.0f : -1.0f;
        case Synth::Wave::Saw: return float(2 * p - 1);
        case Synth::Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return 0;
}

// The ceiling is half the sample rate, 22050 Hz. NaN is tested for first because clamp would let
// it through.
float SafeHz(float hz) { return std::isfinite(hz) ? std::clamp(hz, 0.0f, Synth::kRate * 0.5f) : 0.0f; }

}  // namespace

int Synth::Frames(float seconds) {
    // Written as a negation so that NaN also gives 0. The one-hour cap below limits the result to
    // 158,760,000, well within int.
    if (!(seconds > 0)) return 0;
    return int(std::lround(double(std::min(seconds, 3600.0f)) * kRate));
}

Synth::Buffer Synth::Silence(float seconds) { return Buffer(size_t(Frames(seconds)), 0.0f); }

Synth::Buffer Synth::WhiteNoise(float seconds, float amplitude, uint32_t seed) {
    Buffer b(size_t(Frames(seconds)));
    Noise n(seed);
    for (float& s : b) s = n.next() * amplitude;
    return b;
}

Synth::Buffer Synth::PinkNoise(float seconds, float amplitude, uint32_t seed) {
    Buffer b(size_t(Frames(seconds)));
    Noise n(seed);
    // Three smoothed copies of the same noise, from slow to fast, add up to approximate the pink
    // slope; the unfiltered term supplies the top end.
    float b0 = 0, b1 = 0, b2 = 0;
    for (float& s : b) {
        float w = n.next();
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        s = b0 + b1 + b2 + w * 0.1848f;
    }
    // The filter's gain wanders with the draw; its peak is what the caller asked for.
    Normalize(b, amplitude);
    return b;
}

Synth::Buffer Synth::Tone(Synth::Wave wave, float seconds, float hz, float amplitude, float duty) {
    Buffer b(size_t(Frames(seconds)));
    const double step = SafeHz(hz) / kRate;
    duty = std::clamp(duty, 0.0f, 1.0f);
    // The phase comes from the index rather than a running sum, so rounding errors do not pile up
    // over a long tone. At 441 Hz the step is 0.01, a cycle of 100 samples.
    for (size_t i = 0; i < b.size(); ++i) b[i] = WaveAt(wave, step * double(i), duty) * amplitude;
    return b;
}

Synth::Buffer Synth::Chirp(Synth::Wave wave, float seconds, float fromHz, float toHz, float amplitude) {
    Buffer b(size_t(Frames(seconds)));
    const double f0 = SafeHz(fromHz), f1 = SafeHz(toHz);
    // A glide even in pitch needs a ratio, so both ends must be above zero; otherwise it is linear
    // in Hz. Halfway from 200 to 800 Hz is 400 one way and 500 the other.
    const bool exponential = f0 > 0 && f1 > 0;
    double phase = 0;
    const double n = double(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        // Dividing by n - 1 makes the last sample land on toHz; a single sample stays at fromHz.
        double u = n > 1 ? double(i) / (n - 1) : 0;
        double f = exponential ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
        b[i] = WaveAt(wave, phase, 0.5f) * amplitude;
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += f / kRate;
    }
    return b;
}

void Synth::Envelope(Buffer& b, const Adsr& env) {
    const double n = double(b.size());
    if (n == 0) return;
    double a = Frames(env.attack), d = Frames(env.decay), r = Frames(env.release);
    // Short buffers squeeze the phases in proportion rather than cutting the release.
    if (a + d + r > n) {
        // Attack 0.1 s, decay 0.1 s and release 0.2 s on a 0.2 s buffer give k = 0.5, so they
        // become 0.05, 0.05 and 0.1 s with no sustain between.
        double k = n / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    const float sus = std::clamp(env.sustain, 0.0f, 1.0f);
    const double relStart = n - r;
    for (size_t i = 0; i < b.size(); ++i) {
        double x = double(i);
        float g;
        if (x < a)
            g = float(x / a);
        else if (x < a + d)
            g = 1.0f + (sus - 1.0f) * float((x - a) / d);
        else
            g = sus;
        // The release multiplies whatever level the other phases gave, and counting from n - 1
        // brings the last sample to exactly zero.
        if (x >= relStart && r > 0) g *= float(std::max(0.0, (n - 1 - x) / r));
        b[i] *= g;
    }
}

void Synth::Decay(Buffer& b, float timeConstant) {
    if (!(timeConstant > 0)) return;
    // The gain per sample: with a time constant of 0.1 s, 4410 multiplications by k reach 1/e.
    const double k = std::exp(-1.0 / (double(timeConstant) * kRate));
    double g = 1;
    for (float& s : b) {
        s *= float(g);
        g *= k;
    }
}

void Synth::FadeIn(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), size_t(Frames(seconds)));
    for (size_t i = 0; i < n; ++i) b[i] *= float(i) / float(n);
}

void Synth::FadeOut(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), size_t(Frames(seconds)));
    // Works backwards from the end: over four samples the last is multiplied by 0, the ones before
    // it by 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= float(i) / float(n);
}

void Synth::LowPass(Buffer& b, float cutoffHz) {
    const double fc = SafeHz(cutoffHz);
    // A cutoff of 0 gives alpha 0, and y never leaves zero: the buffer falls silent.
    const float alpha = float(1.0 - std::exp(-kTwoPi * fc / kRate));
    float y = 0;
    for (float& s : b) {
        y += alpha * (s - y);
        s = y;
    }
}

void Synth::HighPass(Buffer& b, float cutoffHz) {
    const double fc = SafeHz(cutoffHz);
    const float alpha = float(1.0 - std::exp(-kTwoPi * fc / kRate));
    float low = 0;
    for (float& s : b) {
        low += alpha * (s - low);
        // What the low-pass follows is taken away, leaving the rest. A cutoff of 0 therefore
        // leaves the buffer unchanged.
        s -= low;
    }
}

void Synth::BandPass(Buffer& b, float centreHz, float q) {
    // At 0 Hz sin(w) would be zero and b0 and b2 with it, so the centre is kept at 1 Hz or above.
    const double f = std::max(1.0f, SafeHz(centreHz));
    if (!(q > 0)) q = 1;
    // A constant-peak biquad: 0 dB at the centre.
    const double w = kTwoPi * f / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : b) {
        double x = s;
        // The coefficient of x1 is zero in this filter, so x1 is kept only to become x2.
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = float(y);
    }
}

void Synth::Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

void Synth::Normalize(Buffer& b, float peak) {
    float p = Peak(b);
    if (p > 1e-9f) Gain(b, peak / p);
}

void Synth::Mix(Buffer& into, const Buffer& add, float atSeconds, float gain) {
    // A negative start counts as 0. Overlapping sounds simply add up, so the sum can pass 1.
    size_t at = size_t(Frames(atSeconds));
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

void Synth::Append(Buffer& into, const Buffer& add) { into.insert(into.end(), add.begin(), add.end()); }

float Synth::Peak(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

float Synth::Rms(const Buffer& b) {
    if (b.empty()) return 0;
    // Summed in double so that small squares are not lost against a large total in long buffers.
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return float(std::sqrt(sum / double(b.size())));
}

AudioClipRef Synth::Clip(std::string name, Buffer samples) {
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return AudioClip::Create(std::move(name), std::move(samples), kRate);
}

}  // namespace hh
