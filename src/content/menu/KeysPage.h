// The menu's key page: a row per binding of the key-binding file, a button
// back to the game's own keys, a status line, and the prompt that covers the
// page while a row waits for its key.
#pragma once

#include "content/menu/MenuWidgets.h"

namespace hh::content::menu {

GameObject* BuildKeysPage(RowContext& c, GameObject* canvas);

}  // namespace hh::content::menu
