// An option row of the menu or of the pause panel: one settings key driven
// by a slider, a toggle or an integer input field.
//
// When the row starts it shows the stored value (before it listens, so that
// writes nothing), labels itself in the current language and from then on
// writes its key on every change of its control, then performs the extra action
// its `ID` names: relabel itself, or call a handler of the menu controller or of
// the game controller. The label is the text on the row's parent object; it
// takes the font of the language "Lan".
//
// A slider stores a float when `IsSliderFloat`, otherwise its value truncated
// toward zero; a toggle stores 1 or 0; an input field stores the integer typed
// and leaves the key alone while the text is not one. A key missing from the
// store shows the key table's default.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh {
class AudioSource;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace hh

namespace hh::game {

class GameControll;
class MenuControll;
class PlayerManager;

class OptionUI : public Component {
    HH_COMPONENT(OptionUI)
public:
    /// The extra action of a row, with the key the row is bound to.
    enum class UIID {
        None = 0,
        MouseSensitivity = 1,  // "MouseSen", float slider
        TTVolume = 2,          // "TTVolume", float slider
        BGM = 3,               // "BGM", float slider
        Diff = 4,
        Mirror = 5,
        Dark = 6,
        ItemsPreset = 7,
        PaintingPreset = 8,
        Vethra = 9,
        Vovuvad = 10,
        Theme = 11,  // "Snow"
        FPS = 12,
        FPS_Limited = 13,  // "FPSLimitied"
        Fov = 14,
        Quality = 15,
        Outline = 16,
        Stylizer = 17,
        Grain = 18,
        Pixelation = 19,
        Dithering = 20,
        AmbientOcclusion = 21,
        ColorGrading = 22,
        Bloom = 23,
        Sharpen = 24,
        RBW = 25,
        MotionBlur = 26,
        Seed = 27,  // "RSeed"
        Rat = 28,
        Gun = 29,
        Lan = 30,
        MobileG = 31,  // "RemakeVethra": the models are dressed again when it changes
        Water2 = 32,
    };

    Ref<hh::game::MenuControll> MenuControll;
    Ref<hh::game::GameControll> GameControll;
    /// The player controller (the in-game sensitivity row); it reads "MouseSen" at every look step.
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The click sound.
    Ref<AudioSource> ButtonSounds;
    Ref<hh::Slider> Slider;
    Ref<hh::Toggle> Toggle;
    Ref<hh::InputField> Text;
    std::string SettingsKeyName;
    bool IsToggle = false;
    bool IsSlider = false;
    bool IsSliderFloat = false;
    bool IsInputField = false;
    UIID ID = UIID::None;
    /// The row is in the menu: its music-volume row sets the menu's music.
    bool IsMenu = false;

    void Start() override;
    /// What the row does when it starts (AddEven, the label step, the click), once: the menu
    /// calls it for rows on pages not shown yet, so every row holds its value from the start.
    void Prime();

    /// Shows the stored value on the control and starts listening to it.
    void AddEven();
    /// The label step: relabels the row (and lets the menu apply what the label shows).
    void ResetDate();
    void SliderChange(float value);
    void ToggleChange(bool on);
    void InputFieldChange(const std::string& text);
    /// The stylizer row: its sub-settings, the menu camera's stylizer and the lighter's light.
    void SetStylizer();
    void ButtonClick();

    // ---- the label operations ----
    void ItemsPreset();
    void PaintingPreset();
    void Festival();
    /// The label, and the frame limit applied.
    void FPS_Limited();
    void FOV();
    /// The label; the menu's frame limit is applied again.
    void Quality();
    void Outline();
    void Dithering();
    void SetPixelation();
    void Pixelation();
    void Lan();

    /// The row's label (the text on its parent), or null.
    hh::Text* label() const;
    /// The stored integer of the row's key (the key table's default when it is missing).
    int storedInt() const;
    float storedFloat() const;

private:
    void relabel(const char* text);
    void relabel(const std::string& text) { relabel(text.c_str()); }
    int fontFor(int lan) const;
    bool primed_ = false;
    void postEffect(int value);
};

}  // namespace hh::game
