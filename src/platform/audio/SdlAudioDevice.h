// The sound card through SDL2: 44100 Hz stereo float. The game thread submits
// each frame's mix into a ring buffer under the device lock; SDL's audio
// thread only pulls from it. The buffer holds at most kMaxLatency of sound,
// so a stalled game drops old sound rather than falling ever further behind;
// when it runs dry the card plays silence.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace hh {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kRate = 44100;
    /// The most sound held between the game and the card. [Units: s]
    static constexpr float kMaxLatency = 0.1f;

    /// Opens the default output device; null with the reason in `error` when there is
    /// none. `start` false leaves it paused (tests pull from it by hand).
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error, bool start = true);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool silent() const override { return false; }
    int sampleRate() const override { return kRate; }
    void Submit(const float* stereo, int frames) override;
    std::string describe() const override;

    /// What the audio thread does: fills `out` (2 * frames floats) from the buffer,
    /// silence where it runs dry. Returns the frames that came from the buffer.
    int Pull(float* out, int frames);
    int queuedFrames() const;
    /// Holds (or lets go of) the card: while held the audio thread pulls nothing.
    void setPaused(bool paused);
    /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driver_; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);
    int pullLocked(float* out, int frames);

    SDL_AudioDeviceID id_ = 0;
    std::string driver_;
    std::vector<float> ring_;  // interleaved stereo
    size_t head_ = 0;          // next frame to read
    size_t count_ = 0;         // frames held
    size_t capacity_ = 0;      // frames
};

}  // namespace hh
