// The menu's pages, in the order of MenuControll::Page: the title page, the
// game setup (difficulty, hunters, theme, seed), the settings (graphics,
// sound, controls, language), the image effects, the tip before the game, the
// unlockable extras and the key bindings. Every option row of the settings
// table is on one of them.
#pragma once

#include <vector>

#include "content/menu/MenuWidgets.h"

namespace hh {
class InputField;
class Slider;
class Toggle;
}  // namespace hh

namespace hh::content::menu {

/// What the menu controller and the other components need from the pages.
struct MenuPages {
    std::vector<Ref<GameObject>> pages;
    GameObject* mainButtons = nullptr;
    std::vector<Ref<GameObject>> diffTexts;
    GameObject* ditheringNote = nullptr;
    GameObject* stylizerSetting = nullptr;
    GameObject* seedSystem = nullptr;
    GameObject* itemPreset = nullptr;
    Slider* dithering = nullptr;
    Slider* vethra = nullptr;
    Slider* vovuvad = nullptr;
    Slider* darkness = nullptr;
    Toggle* rat = nullptr;
    Toggle* extraLock = nullptr;
    InputField* seedField = nullptr;
};

/// Builds every page under `canvas`; only the title page is shown.
MenuPages BuildMenuPages(RowContext& c, GameObject* canvas);

}  // namespace hh::content::menu
