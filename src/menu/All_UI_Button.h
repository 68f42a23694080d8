// A button of the menu or of the pause panel. When it starts it finds the
// button on its own object, plays a click on every press and adds the action
// its object's name chooses:
//
//   "PlayButton"  the camera to the yard, the game setup page, yard music in
//   "Back"        the camera to the house, the main page, yard music out
//   "More", "Back2", "Visuals", "ExtraItem"   that page, yard music in
//   "Next"        the camera to the yard, the tip page, yard music in
//   "Keys"        the key-binding page
//   "Load"        the menu's loading routine
//   "QuitButton"  quits
//   "Fresh"       a random seed in [0, 1000000) into the seed field and "Seed"
//   "Continue", "MainMneu", "Restart"   the pause panel: resume, the menu, a new game
//
// Any other name only clicks.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh {
class AudioSource;
class Button;
class InputField;
}  // namespace hh

namespace hh::game {

class GameControll;
class MenuControll;

class All_UI_Button : public Component {
    HH_COMPONENT(All_UI_Button)
public:
    /// Upper bound (excluded) of the seed "Fresh" draws.
    static constexpr int kFreshSeedRange = 1000000;

    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::MenuControll> MenuControll;
    Ref<AudioSource> ButtonSounds;
    Ref<AudioSource> MainButtonSounds;
    /// Found on the same object when the button starts.
    Ref<hh::Button> Button;
    /// The seed field that "Fresh" fills.
    Ref<hh::InputField> Seed;
    /// The click plays on `MainButtonSounds` instead of `ButtonSounds`.
    bool IsMainButtonClick = false;

    void Start() override;
    void ButtonClick();

    // ---- the actions ----
    void PlayButton();
    void Back();
    void More();
    void Back2();
    void Visuals();
    void ExtraItem();
    void TipPage();
    void KeysPage();
    void IntoGame();
    void Quit();
    void Fresh();
    void Continue();
    void MainMneu();
    void Restart();

    /// Runs the action of a button named `name`; false for a name without one.
    bool Act(const std::string& name);
};

}  // namespace hh::game
