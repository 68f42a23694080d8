// The items' part of the play controls: the hand button "Hand", the drop
// button "Drop", the fire buttons of the lighter, the grenade, the taser and
// the grappling gun ("Lighter", "Throw", "Shoot", "Grap"), the hover label
// with the name of the item in view, the message line, the rat's and the
// Remake hunter's lines, the manual's picture and the shell counter. All
// hidden until the game shows them.
#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace hh::content {

struct ItemsInterface {
    GameObject* hand = nullptr;
    GameObject* drop = nullptr;
    GameObject* lighter = nullptr;
    GameObject* grenade = nullptr;
    GameObject* taser = nullptr;
    GameObject* grap = nullptr;
    GameObject* hoverName = nullptr;
    GameObject* messageLine = nullptr;
    GameObject* ratLine = nullptr;
    GameObject* remakeLine = nullptr;
    GameObject* manualPicture = nullptr;
    std::vector<Ref<GameObject>> shells;
};

/// Builds them under `controls` (the parent of every play control); a hand button the scene
/// already holds (`hand`, in the group of buttons that act on what the player looks at) is kept.
ItemsInterface BuildItemsInterface(Scene& scene, GameObject& controls, GameObject* hand = nullptr);

}  // namespace hh::content
