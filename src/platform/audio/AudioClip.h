// Sound clips: mono float PCM, made by the content code (see Synth.h) rather
// than loaded from recorded assets. Immutable once made and shared between
// the sources that play them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hh {

class AudioClip {
public:
    /// The rate every clip of the game is made at. [Units: samples/s]
    static constexpr int kRate = 44100;

    /// Samples from -1 to 1; values that are not finite become 0. [Limit: frequency > 0]
    AudioClip(std::string name, std::vector<float> samples, int frequency = kRate);
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency = kRate);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int sampleCount() const { return int(data_.size()); }
    /// samples / frequency. [Units: s]
    float length() const { return length_; }
    const std::vector<float>& data() const { return data_; }
    /// The sound at `seconds` from the start, linearly interpolated; 0 outside the clip.
    float Sample(double seconds) const;

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    float length_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace hh
