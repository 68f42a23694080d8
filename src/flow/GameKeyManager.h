// The key-binding record: what the key-binding file "GameKeyManager" holds.
// Members are matched by name; one missing from the file reads 0 or false.
#pragma once

#include "platform/store/JsonRecord.h"

namespace hh::game {

struct GameKeyManager {
    /// True: the bindings below replace the scene's bindings.
    bool CustomKey = false;
    // Key codes in the numbering of the key table (`Key`).
    int Shoot = 0;
    int Restart = 0;
    int Option = 0;
    int MapSize = 0;
    int DropItem = 0;
    int Crouching = 0;
    int Interaction = 0;
    int Hide = 0;
    int Start = 0;
    int Lighter = 0;
};
HH_JSON_RECORD(GameKeyManager, CustomKey, Shoot, Restart, Option, MapSize, DropItem, Crouching, Interaction, Hide,
               Start, Lighter)

}  // namespace hh::game
