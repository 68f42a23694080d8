// The stopwatch of a run, shown while the "Timer" option is on. It starts at
// the end of day 1's wake-up and counts real time, so it runs on while the
// game is paused and at normal speed during sped-up wake-ups. An escape
// freezes it in green, the game over in red. Shown as "mm:ss.fff" with the
// minutes unwrapped (an hour reads 60:00.000).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/TextMesh.h"

namespace hh::game {

class IngameTimer : public Component {
    HH_COMPONENT(IngameTimer)
public:
    // The shown minutes, seconds and milliseconds. (state)
    float num = 0;
    float num2 = 0;
    float num3 = 0;
    /// The stopwatch is in use ("Timer" is 1). (state)
    bool isable = false;
    /// The label it writes.
    Ref<TextMesh> FPS;
    /// Elapsed seconds of real time; kept in double so an hour's run adds up exactly. [Units: s]
    double Timer = 0;
    bool TimerStart = false;
    bool Escape = false;

    /// "mm:ss.fff" for `seconds`: minutes and seconds two digits at least, milliseconds three.
    static std::string Format(double seconds);

    void GameStart();
    void EscapeNow();
    void Over();

    void Start() override;
    void Update() override;
};

}  // namespace hh::game
