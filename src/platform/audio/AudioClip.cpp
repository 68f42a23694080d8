/*
 * Builds a clip whose rate is positive and whose samples are all finite, then reads it at
 * fractional positions.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace hh {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency) {
    // Must come before the length is worked out, which divides by the rate.
    if (frequency_ <= 0) {
        Log::Warning("sound \"" + name_ + "\" has a rate of " + std::to_string(frequency) + "; taking " +
                     std::to_string(kRate));
        frequency_ = kRate;
    }
    // A select rather than a branch: the loop runs over every sample of a minute of music.
    for (float& s : data_) s = std::isfinite(s) ? s : 0.0f;
    length_ = float(double(data_.size()) / frequency_);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

float AudioClip::Sample(double seconds) const {
    double pos = seconds * frequency_;
    // Written as a negated test so that NaN also returns here, before the cast to an index.
    if (!(pos >= 0) || data_.empty()) return 0;
    size_t i = size_t(pos);
    if (i >= data_.size()) return 0;
    // Position 2.25 gives a quarter of the way from sample 2 to sample 3; after the last sample
    // the sound slopes towards 0.
    float f = float(pos - double(i));
    float a = data_[i];
    float b = i + 1 < data_.size() ? data_[i + 1] : 0.0f;
    return a + (b - a) * f;
}

}  // namespace hh
