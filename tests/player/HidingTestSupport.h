// The player fixture grown with the hiding places and ways through, built
// by hand the way the house lays them out and wired by the same content code
// as the "Game" scene:
//
//   south of the wall (z < 0): the lying places "Trigger" (-8, -8),
//   "Trigger2" (-5, -8), "Trigger3" (-8, -1.5) and the seat "Trigger4"
//   (-5, -1.5) under "Helicopter" (each place opens to +z: its trigger spans
//   2 x 4 m from 1.2 m behind it, "OutPos" 2.2 m ahead); the ladder at
//   (3, -8); the window at (6.5, -6) with the room to the north; a jar
//   (falls, stands back, stops blocking) and a broom (falls once) hanging
//   kinematic 1.5 m up at (0, -8) and (0, -5.5);
//   north of it (z > 4): a closet "HideCloset" (-8.5, 6) and an open spot
//   "HideTrigger" (-8.5, 8.5), the trapdoor's volume (-6, 6), its fall volume
//   (-6, 7.1), a creaking board (-2, 6), a music box's volume (2, 6) and the
//   four floor zones at (6 | 8.5, 6 | 8.5).
//
// The items are wired as in the game (the hand, its message line, the escape's
// needs). Vethra is a disabled AI_Vethra on the game controller's "Vethra": her
// flags are read and written, she does not move. The noise marker's
// template "HearObj" lies 20 m under the floor.
#pragma once

#include "PlayerTestSupport.h"
#include "escape/EscapeManager.h"
#include "hunters/AI_Vethra.h"
#include "player/BedHide.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"

namespace hh::test {

class HidingScene : public PlayerScene {
protected:
    void Extend(Scene& s) override;
    void SetUp() override;

    /// The lying place of that name and its sibling.
    game::BedHide* Place(const std::string& name) const;
    GameObject* Sibling(const std::string& place, const std::string& name) const;
    /// Puts the player (standing, view level) at `at` and lets the physics see it.
    void PutPlayer(Vector3 at, float yaw = 0);
    /// Stands in the place's trigger at its "OutPos" and taps "Hide".
    void LieDown(const std::string& place);
    /// How many noise markers "VethraHear" lie in the scene now.
    int Noises() const;
    void ClearNoises();
    Vector3 PlayerAt() const { return pm->transform().position(); }
    bool BodyOn() const;

    GameObject* interaction = nullptr;
    game::AI_Vethra* vethra = nullptr;
    GameObject* helicopter = nullptr;
    game::ItemsManager* im = nullptr;
    game::PickUp* pick = nullptr;
    game::EscapeManager* escape = nullptr;
};

}  // namespace hh::test
