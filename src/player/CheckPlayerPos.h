// A floor zone: a volume over a whole storey. The player's body walking in
// tells the game controller on which storey the player is (exactly one of
// its `OnCellar`, `OnFloor1`, `OnFloor2`, `OnFloor3`); the hunters' respawn
// and the rat choose their places by it.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;

class CheckPlayerPos : public Component {
    HH_COMPONENT(CheckPlayerPos)
public:
    /// The zone's storey: one of them is set.
    bool OnCellar = false, OnFloor1 = false, OnFloor2 = false, OnFloor3 = false;
    Ref<hh::game::GameControll> GameControll;

    void OnTriggerEnter(Collider& other) override;

    /// Clears the game controller's four storey flags.
    void ResetAll();
};

}  // namespace hh::game
