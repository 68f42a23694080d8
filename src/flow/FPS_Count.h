// The frame counter shown while the "FPS" option is on: the number of frames
// in the last `refreshTime` seconds of game time, so it holds still while
// the game is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/TextMesh.h"

namespace hh::game {

class FPS_Count : public Component {
    HH_COMPONENT(FPS_Count)
public:
    Ref<TextMesh> Text;
    /// Seconds of game time per reading. [Units: s] [Limit: > 0]
    float refreshTime = 1;
    // (state)
    float recordTime = 0;  // game time of the last frame [Units: s]
    float endTime = 0;     // when the next reading is due [Units: s]
    float count = 0;       // frames since the last reading

    void Start() override;
    void Update() override;
};

}  // namespace hh::game
