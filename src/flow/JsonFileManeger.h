// Loads the key-binding file "GameKeyManager" when the game scene starts and,
// when it asks for custom keys, puts its bindings into the scene's KeyControll.
//
// A missing, unreadable or invalid file changes nothing: the scene's bindings
// stay in force, a message says why, and the game goes on.
#pragma once

#include "flow/GameKeyManager.h"
#include "flow/KeyControll.h"
#include "platform/core/Component.h"

namespace hh::game {

class JsonFileManeger : public Component {
    HH_COMPONENT(JsonFileManeger)
public:
    /// The name of the key-binding file in the streaming-assets folder.
    static constexpr const char* kFileName = "GameKeyManager";

    Ref<hh::game::KeyControll> KeyControll;
    /// The record as last loaded (all 0 and false until a file was read).
    hh::game::GameKeyManager GameKeyManager;

    void Start() override;
    /// Reads and applies the file; false when it could not be used.
    bool LoadKeys();
};

}  // namespace hh::game
