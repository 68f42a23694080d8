// The landing of an item, on the item's child "Trigger": a landing on a
// floor is heard (on the wooden floors, tag "golv", Vethra runs to it, and
// Vovuvad too for an item that `NoiseVovuvad` marks), and every landing
// plays the item's own sound, or the snow's in the Christmas theme outdoors.
// An item that leaves the playable space ("ResetFloor") comes back at the
// cellar point, one that falls in the water ("ObjectReset", "MonsterTrigger")
// at the sewer point, each with a message. A mat ("Matta") silences the item
// for good.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh::game {

class AudioManager;
class GameControll;

class ItemDrop : public Component {
    HH_COMPONENT(ItemDrop)
public:
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    /// Vovuvad hears this item land as well.
    bool NoiseVovuvad = false;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// " was washed into the sewer." and " was out map, ..." after the item's name, in language `lan`.
    static std::string WashedText(const std::string& item, int lan);
    static std::string OutOfMapText(const std::string& item, int lan);

private:
    GameObject& item() const;
    void moveItemTo(const Ref<GameObject>& point, const std::string& message);
    void landingSound(const GameObject& ground);
};

}  // namespace hh::game
