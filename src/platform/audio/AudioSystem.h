// The per-scene audio service. After LateUpdate it mixes one frame's worth of
// sound for the device (unless the device is silent) and then advances every
// source's clock by the frame's unscaled time.
//
// It also answers the scenario runner's "played" probe: how many times a
// sound clip of that name has started on any source, one-shots included.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

namespace hh {

class AudioSource;
class AudioListener;

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {}

    void OnLateFrame(float dt) override;
    /// After the other late systems (cameras settle the listener first).
    int order() const override { return 100; }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);

    /// The live, registered sources (active and enabled ones register themselves).
    std::vector<AudioSource*> sources();
    /// The first active listener, or null.
    AudioListener* listener();

    /// Mixes `seconds` of sound into the device (unless it is silent), then advances every
    /// source by it; OnLateFrame calls it with the frame's unscaled time. [Units: s]
    void Tick(double seconds);

    /// Registers the "played" probe (done once on first use of the module; safe to call again).
    static void RegisterProbes();

private:
    Scene& scene_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<float> mix_;
    double pendingFrames_ = 0;  // the fraction of a sample frame carried between frames
};

}  // namespace hh
