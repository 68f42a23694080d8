#include "menu/MenuControll.h"

#include "flow/SettingsKeys.h"

namespace hh::game {

HH_REFLECT(MenuControll) { HH_FIELD(FirstRun); }

// Creation, not start: the scene holds the controller disabled until the version
// check lets it run, and the defaults must be there for everything before that.
void MenuControll::Awake() { FirstRun = WriteFirstRunDefaults(); }

}  // namespace hh::game
