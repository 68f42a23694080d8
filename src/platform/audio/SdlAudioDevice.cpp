/*
 * Carries sound between two threads through a ring of stereo frames. Submit writes at the tail,
 * while the callback and Pull both read from the head through pullLocked. While the device is
 * open, the ring and its counters are touched only under SDL's device lock. Positions count
 * frames, so frame i sits at floats 2i and 2i + 1.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cstring>

namespace hh {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error, bool start) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    // 0.1 s at 44100 Hz gives 4410 frames, stored as 8820 floats. This comes before the device is
    // opened because the callback takes positions modulo capacity_.
    dev->capacity_ = size_t(kMaxLatency * kRate);
    dev->ring_.assign(dev->capacity_ * 2, 0.0f);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps this raw pointer, so the object must stay at one address until the device is
    // closed.
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes.
    dev->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->id_ == 0) {
        error = SDL_GetError();
        // The destructor skips its cleanup while id_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) dev->driver_ = d;
    if (start) SDL_PauseAudioDevice(dev->id_, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_) {
        // Closing ends the callbacks before the ring, a member, is destroyed.
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioDevice::describe() const { return "SDL audio (" + driver_ + ", 44100 Hz stereo)"; }

void SdlAudioDevice::Submit(const float* stereo, int frames) {
    if (frames <= 0 || capacity_ == 0) return;
    SDL_LockAudioDevice(id_);
    size_t n = size_t(frames);
    if (n > capacity_) {  // more than the buffer holds: keep the newest
        stereo += (n - capacity_) * 2;
        n = capacity_;
    }
    // With 4000 of 4410 frames held and 735 arriving, the oldest 325 go and the ring ends exactly
    // full.
    if (count_ + n > capacity_) {  // drop the oldest so latency stays bounded
        size_t drop = count_ + n - capacity_;
        head_ = (head_ + drop) % capacity_;
        count_ -= drop;
    }
    size_t tail = (head_ + count_) % capacity_;
    for (size_t i = 0; i < n; ++i) {
        size_t at = (tail + i) % capacity_;
        ring_[2 * at] = stereo[2 * i];
        ring_[2 * at + 1] = stereo[2 * i + 1];
    }
    count_ += n;
    SDL_UnlockAudioDevice(id_);
}

// The caller must hold the device lock.
int SdlAudioDevice::pullLocked(float* out, int frames) {
    size_t n = std::min(size_t(std::max(frames, 0)), count_);
    for (size_t i = 0; i < n; ++i) {
        size_t at = (head_ + i) % capacity_;
        out[2 * i] = ring_[2 * at];
        out[2 * i + 1] = ring_[2 * at + 1];
    }
    head_ = (head_ + n) % capacity_;
    count_ -= n;
    // SDL2 does not clear the stream before the callback, so the part without sound must be
    // zeroed.
    if (int(n) < frames) std::memset(out + 2 * n, 0, sizeof(float) * 2 * (size_t(frames) - n));
    return int(n);
}

int SdlAudioDevice::Pull(float* out, int frames) {
    SDL_LockAudioDevice(id_);
    int n = pullLocked(out, frames);
    SDL_UnlockAudioDevice(id_);
    return n;
}

int SdlAudioDevice::queuedFrames() const {
    SDL_LockAudioDevice(id_);
    int n = int(count_);
    SDL_UnlockAudioDevice(id_);
    return n;
}

void SdlAudioDevice::setPaused(bool paused) { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    // SDL holds the device lock around the callback.
    static_cast<SdlAudioDevice*>(self)->pullLocked(reinterpret_cast<float*>(stream),
                                                   bytes / int(sizeof(float) * 2));
}

}  // namespace hh
