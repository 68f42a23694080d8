// The player fixture level with the items on it: the templates, the hand,
// the buttons and the three item components wired as in the game, a noise
// marker template and the two reset points. Items and targets are put in
// front of the player's view by the tests.
#pragma once

#include <string>

#include "PlayerTestSupport.h"
#include "escape/EscapeManager.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/PickUp.h"

namespace hh::test {

class ItemsScene : public PlayerScene {
protected:
    void Extend(Scene& s) override;
    void SetUp() override;

    /// A point `distance` ahead of the eyes; an item put there has its middle on the view's line.
    GameObject* Ahead(float distance, float lift = 0);
    /// A copy of item `id` resting in front of the view.
    GameObject* ItemAhead(int id, float distance = 1.5f);
    /// Taps the hand button while a finger rests on the view.
    void TapHand();
    /// Puts item `id` in front of the view and takes it.
    void Hold(int id);
    /// A box named `name` in front of the view (a target of the hand), under `parent` when given.
    GameObject* TargetAhead(const std::string& name, GameObject* parent = nullptr, float distance = 1.5f);
    /// The message line's text, "" while it is hidden.
    std::string Message();
    /// Every live world copy of item `id` (ItemNum), templates left out.
    std::vector<GameObject*> WorldCopies(int id);

    game::ItemsManager* im = nullptr;
    game::PickUp* pick = nullptr;
    game::EscapeManager* escape = nullptr;
    game::ItemsSpawnManager* spawn = nullptr;
};

}  // namespace hh::test
