/*
 * Accumulates unscaled frame time and writes it to a label. Counting needs isable, read from the
 * settings in Start, then GameStart; EscapeNow or Over ends it through the shared Escape flag.
 */
#include "flow/IngameTimer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(IngameTimer) {
    HH_FIELD(num);
    HH_FIELD(num2);
    HH_FIELD(num3);
    HH_FIELD(isable);
    HH_FIELD(FPS);
    HH_FIELD(Timer);
    HH_FIELD(TimerStart);
    HH_FIELD(Escape);
    HH_OP(GameStart);
    HH_OP(EscapeNow);
    HH_OP(Over);
}

namespace {
struct Split {
    double minutes, seconds, millis;
};
// Each part is floored, so 75.25 gives 1 minute, 15 seconds and 250 milliseconds. Without the
// floors, "%02.0f" in Format would round 59.9 seconds up to 60.
Split split(double t) {
    const double minutes = std::floor(t / 60);
    const double seconds = std::fmod(std::floor(t), 60);
    const double millis = std::floor((t - 60 * minutes - seconds) * 1000);
    return {minutes, seconds, millis};
}
}  // namespace

std::string IngameTimer::Format(double seconds) {
    const Split s = split(seconds < 0 ? 0 : seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02.0f:%02.0f.%03.0f", s.minutes, s.seconds, s.millis);
    return buf;
}

void IngameTimer::GameStart() { TimerStart = true; }

void IngameTimer::EscapeNow() {
    Escape = true;
    if (TextMesh* label = FPS.get()) label->color = Color{0, 1, 0, 1};
}

// Stops the count through the same flag as EscapeNow; only the colour tells the two endings apart.
void IngameTimer::Over() {
    Escape = true;
    if (TextMesh* label = FPS.get()) label->color = Color{1, 0, 0, 1};
}

void IngameTimer::Start() { isable = Settings::GetInt("Timer") == 1; }

void IngameTimer::Update() {
    if (!isable) return;
    // After the stop the label is still rewritten each frame, with an unchanged Timer.
    if (TimerStart && !Escape) Timer += Time::unscaledDeltaTime();
    const Split s = split(Timer);
    num = float(s.minutes);
    num2 = float(s.seconds);
    num3 = float(s.millis);
    if (TextMesh* label = FPS.get()) label->text = Format(Timer);
}

}  // namespace hh::game
