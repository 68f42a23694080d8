#include "flow/JsonFileManeger.h"

#include "flow/KeyBindingFile.h"
#include "platform/core/Log.h"
#include "platform/core/ReflectionRef.h"

namespace hh {

// The loaded record shows to scripts as a list in the file's field order.
template <>
struct ValueTraits<game::GameKeyManager> {
    static Value to(const game::GameKeyManager& k) {
        return ValueList{k.CustomKey, k.Shoot,    k.Restart,     k.Option, k.MapSize, k.DropItem,
                         k.Crouching, k.Interaction, k.Hide, k.Start,  k.Lighter};
    }
    static bool from(const Value&, game::GameKeyManager&) { return false; }
};

}  // namespace hh

namespace hh::game {

HH_REFLECT(JsonFileManeger) {
    HH_FIELD(KeyControll);
    HH_FIELD(GameKeyManager);
}

void JsonFileManeger::Start() { LoadKeys(); }

bool JsonFileManeger::LoadKeys() {
    std::string error;
    // The player's own bindings when the menu wrote some, else the shipped file.
    const std::string text = KeyBindingFile::Load(&error);
    if (!error.empty()) {
        Log::Warning(std::string("key bindings: ") + error + "; the game's own bindings stay");
        return false;
    }
    auto record = ReadJsonRecord<hh::game::GameKeyManager>(text, &error);
    if (!record) {
        Log::Warning(std::string("key bindings: \"") + kFileName + "\" is not a key-binding record (" + error +
                     "); the game's own bindings stay");
        return false;
    }
    GameKeyManager = *record;
    if (!GameKeyManager.CustomKey) return true;
    hh::game::KeyControll* keys = KeyControll.get();
    if (!keys) return true;
    // Grap keeps the scene's binding: the file has no entry for it.
    keys->Restart = GameKeyManager.Restart;
    keys->Option = GameKeyManager.Option;
    keys->Shoot = GameKeyManager.Shoot;
    keys->MapSize = GameKeyManager.MapSize;
    keys->DropItem = GameKeyManager.DropItem;
    keys->Crouching = GameKeyManager.Crouching;
    keys->Interaction = GameKeyManager.Interaction;
    keys->Hide = GameKeyManager.Hide;
    keys->Start = GameKeyManager.Start;
    keys->Lighter = GameKeyManager.Lighter;
    return true;
}

}  // namespace hh::game
