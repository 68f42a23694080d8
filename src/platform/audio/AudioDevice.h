// Where the mix goes: the sound card (SdlAudioDevice) or nowhere at all
// (SilentAudioDevice, for headless runs and machines without sound). Either
// way the sources' clocks run the same, because the AudioSystem moves them,
// not the device.
#pragma once

#include <cstdint>
#include <string>

namespace hh {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when nothing is heard; the AudioSystem then skips mixing.
    virtual bool silent() const = 0;
    /// [Units: frames/s]
    virtual int sampleRate() const = 0;
    /// Takes `frames` stereo frames (2 * frames floats, left then right).
    virtual void Submit(const float* stereo, int frames) = 0;
    virtual std::string describe() const = 0;
};

class SilentAudioDevice : public AudioDevice {
public:
    bool silent() const override { return true; }
    int sampleRate() const override { return 44100; }
    void Submit(const float*, int frames) override { submitted_ += uint64_t(frames > 0 ? frames : 0); }
    std::string describe() const override { return "silent"; }
    uint64_t submittedFrames() const { return submitted_; }

private:
    uint64_t submitted_ = 0;
};

}  // namespace hh
