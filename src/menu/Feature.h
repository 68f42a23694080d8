// An extra-feature row of the menu's extra page, shown locked or unlocked by
// an unlock key the escapes write ("UnLockGun", "UnLockSpeed", "UnLockVethra").
//
// Every frame, with k the stored unlock key: k 1 shows the row's toggle and
// hides the lock; any other value hides the toggle and, for 0, shows the lock
// (a value the game never writes, such as 2, hides both on a row without a
// notice; a row with one shows its lock for every value but 1). A row with a notice
// (`MustBool`, the grappling gun) shows the notice in place of its toggle while
// the menu's stylizer dithers, because the two options exclude each other.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh::game {

class MenuControll;

class Feature : public Component {
    HH_COMPONENT(Feature)
public:
    Ref<hh::game::MenuControll> MenuControll;
    /// The unlock key.
    std::string UnlockName;
    /// The feature's option row.
    Ref<GameObject> Toggle;
    /// The locked sign.
    Ref<GameObject> Lock;
    /// The notice shown instead of the toggle while dithering is on.
    Ref<GameObject> Must;
    bool MustBool = false;

    void Update() override;
};

}  // namespace hh::game
