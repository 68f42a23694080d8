#include "flow/FPS_Count.h"

#include <string>

#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"

namespace hh::game {

HH_REFLECT(FPS_Count) {
    HH_FIELD(Text);
    HH_FIELD(refreshTime);
    HH_FIELD(recordTime);
    HH_FIELD(endTime);
    HH_FIELD(count);
}

// Game time runs from the program's start, not the scene's: the first reading is
// due one refresh after this scene starts, or the counter would spend its first
// frames catching up with the time spent in the menu, showing 1s.
void FPS_Count::Start() { endTime = float(Time::time()) + refreshTime; }

void FPS_Count::Update() {
    recordTime = float(Time::time());
    count += 1;
    if (recordTime < endTime) return;
    endTime += refreshTime;
    if (TextMesh* label = Text.get()) label->text = std::to_string(int(count));
    count = 0;
}

}  // namespace hh::game
