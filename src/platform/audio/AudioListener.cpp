/*
 * Holds the master volume and pause flag as program-wide values, shared by all listeners and also
 * registered by name with GlobalValues. Each listener joins its scene's AudioSystem when enabled
 * and leaves it when disabled.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GlobalValues.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {
float g_volume = 1;
bool g_pause = false;
[[maybe_unused]] const bool g_valuesRegistered = [] {
    GlobalValues::RegisterAccessors("AudioListener.volume", &AudioListener::volume, &AudioListener::setVolume);
    GlobalValues::RegisterAccessors("AudioListener.pause", &AudioListener::pause, &AudioListener::setPause);
    return true;
}();
}  // namespace

HH_REFLECT(AudioListener) {}

float AudioListener::volume() { return g_volume; }
void AudioListener::setVolume(float v) { g_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : g_volume; }
bool AudioListener::pause() { return g_pause; }
void AudioListener::setPause(bool p) { g_pause = p; }

void AudioListener::OnEnable() { scene().system<AudioSystem>().Add(this); }

void AudioListener::OnDisable() {
    if (auto* sys = scene().findSystem<AudioSystem>()) sys->Remove(this);
}

}  // namespace hh
