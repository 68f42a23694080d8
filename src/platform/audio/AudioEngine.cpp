/*
 * Owns the program's one opened output. While `g_device` is empty, device() falls back to a static
 * silent device, so callers get a valid reference either way.
 */
#include "platform/audio/AudioEngine.h"

#include <memory>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

namespace hh {

namespace {
SilentAudioDevice g_silent;
std::unique_ptr<AudioDevice> g_device;
}  // namespace

bool AudioEngine::Open(bool headless) {
    // Releases an earlier device before opening another, and leaves the silent one in use if this
    // call returns early.
    Close();
    if (headless) return false;
    std::string error;
    auto dev = SdlAudioDevice::Open(error);
    if (!dev) {
        Log::Warning("no sound device could be opened (" + error + "); the game runs silent");
        return false;
    }
    Log::Info("sound: " + dev->describe());
    g_device = std::move(dev);
    return true;
}

void AudioEngine::Close() { g_device.reset(); }

AudioDevice& AudioEngine::device() { return g_device ? *g_device : static_cast<AudioDevice&>(g_silent); }

}  // namespace hh
