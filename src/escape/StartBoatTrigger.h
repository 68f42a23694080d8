// The boat's start: standing in the boat's trigger shows "StartButton";
// pressing it with the boat ready and its key in hand sets off, else the
// player is told what is missing. A capture takes the player away from the
// boat without leaving the trigger, so the caught sequence resets it.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class EscapeManager;
class ItemsManager;
class KeyControll;
class PickUp;

class StartBoatTrigger : public Component {
    HH_COMPONENT(StartBoatTrigger)
public:
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::KeyControll> KeyControll;
    Ref<hh::game::EscapeManager> EscapeManager;
    bool CanStart = false;
    /// The on-screen "StartButton".
    Ref<GameObject> StartButton;

    /// The player is no longer at the boat.
    void ResetData();

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void start();
};

}  // namespace hh::game
