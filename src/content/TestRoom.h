// A small room for the engine's own scenario scripts: a lamp that blinks on a
// routine, a crate template that can be copied, and an on-screen switch that
// plays a clip and a click and writes its state on a label.
#pragma once

#include "platform/core/Core.h"

namespace hh::content {

/// Blinks its object's "Bulb" child on and off every `period` seconds of game time.
class TestLamp : public Component {
    HH_COMPONENT(TestLamp)
public:
    float period = 0.5f;
    int blinks = 0;
    bool lit = false;
    Ref<GameObject> crateTemplate;
    int spawned = 0;

    bool switchedOn = false;

    void Start() override;
    void Spawn();
    void SetPeriod(float seconds);
    /// The wall switch: flips, plays its clip and its click, and says so on the label.
    void Toggle();

private:
    Routine Blink();
};

void BuildTestRoom(Scene& scene);

}  // namespace hh::content
