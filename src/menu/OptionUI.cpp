/*
 * Runs one option row: a slider, a toggle or a number field tied to the settings key in
 * SettingsKeyName. Prime puts the stored value into the control, hooks up the listeners and brings
 * the label up to date. From then on a slider or toggle event first writes the key, then a switch
 * on ID runs the row's action, which mostly reads the value back from the store. Label texts come
 * from MenuTexts and go to a Text on the parent object. Steps that need MenuControll are skipped
 * when it is null.
 */
#include "menu/OptionUI.h"

#include <charconv>

#include "flow/GameControll.h"
#include "flow/SettingsKeys.h"
#include "flow/Tavik_Helper.h"
#include "menu/MenuControll.h"
#include "menu/MenuTexts.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(OptionUI) {
    HH_FIELD(MenuControll);
    HH_FIELD(GameControll);
    HH_FIELD(PlayerManager);
    HH_FIELD(ButtonSounds);
    HH_FIELD(Slider);
    HH_FIELD(Toggle);
    HH_FIELD(Text);
    HH_FIELD(SettingsKeyName);
    HH_FIELD(IsToggle);
    HH_FIELD(IsSlider);
    HH_FIELD(IsSliderFloat);
    HH_FIELD(IsInputField);
    HH_FIELD(ID);
    HH_FIELD(IsMenu);
    HH_OP(Prime);
    HH_OP(AddEven);
    HH_OP(ResetDate);
    HH_OP(SliderChange);
    HH_OP(ToggleChange);
    HH_OP(InputFieldChange);
    HH_OP(SetStylizer);
    HH_OP(ButtonClick);
    HH_OP(ItemsPreset);
    HH_OP(PaintingPreset);
    HH_OP(Festival);
    HH_OP(FPS_Limited);
    HH_OP(FOV);
    HH_OP(Quality);
    HH_OP(Outline);
    HH_OP(Dithering);
    HH_OP(SetPixelation);
    HH_OP(Pixelation);
    HH_OP(Lan);
}

namespace {

// Read from the store on every call, so a label set after the language key changes already uses
// the new language.
int lan() { return Settings::GetInt("Lan"); }

// A key that is not in the settings table falls back to 0.
double tableDefault(const std::string& key) {
    const SettingKey* k = FindSettingKey(key);
    return k ? k->defaultValue : 0.0;
}

/// A decimal integer and nothing else ("12", "-3"); anything else gives false.
bool parseInteger(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and a number too large
    // for int reports an error. In the "12a" case out has already been written, so callers must
    // not use it when the result is false.
    return ec == std::errc() && ptr == end;
}

}  // namespace

void OptionUI::Start() { Prime(); }

void OptionUI::Prime() {
    // A second run would add every listener again, and one change would then be handled twice.
    // With this guard Prime may be called before Start.
    if (primed_) return;
    primed_ = true;
    AddEven();
    ResetDate();
    Ref<OptionUI> self(this);
    // Added only after AddEven has set the stored value, so filling in the control makes no click
    // sound. The generic parameters let one lambda serve the float, bool and text events.
    auto click = [self](auto&&...) {
        if (self) self->ButtonClick();
    };
    // These branches mirror the ones in AddEven. A new kind of control needs a branch in both.
    if (IsSlider) {
        if (hh::Slider* s = Slider.get()) s->onValueChanged.AddListener(click);
    } else if (IsToggle) {
        if (hh::Toggle* t = Toggle.get()) t->onValueChanged.AddListener(click);
    }
    if (IsInputField)
        if (hh::InputField* f = Text.get()) f->onValueChanged.AddListener(click);
}

// The table's default is passed along for a key that has nothing stored yet.
int OptionUI::storedInt() const { return Settings::GetInt(SettingsKeyName, int(tableDefault(SettingsKeyName))); }

float OptionUI::storedFloat() const {
    return Settings::GetFloat(SettingsKeyName, float(tableDefault(SettingsKeyName)));
}

void OptionUI::AddEven() {
    Ref<OptionUI> self(this);
    // A row is either a slider or a toggle, and the slider wins if both flags are set. The input
    // field is tested separately, so it can share a row with either.
    if (IsSlider) {
        if (hh::Slider* s = Slider.get()) {
            // The value is set before the listener is added. The other way round, showing the
            // stored value could write the key again and run the row's action at startup.
            s->SetValue(IsSliderFloat ? storedFloat() : float(storedInt()));
            s->onValueChanged.AddListener([self](float v) {
                if (self) self->SliderChange(v);
            });
        }
    } else if (IsToggle) {
        if (hh::Toggle* t = Toggle.get()) {
            // Only exactly 1 counts as on; a stored 2 shows the toggle as off.
            t->SetIsOn(storedInt() == 1);
            t->onValueChanged.AddListener([self](bool on) {
                if (self) self->ToggleChange(on);
            });
        }
    }
    if (IsInputField) {
        if (hh::InputField* f = Text.get()) {
            f->SetTextWithoutNotify(std::to_string(storedInt()));
            f->onValueChanged.AddListener([self](const std::string& text) {
                if (self) self->InputFieldChange(text);
            });
        }
    }
}

void OptionUI::ButtonClick() {
    if (AudioSource* s = ButtonSounds.get()) s->Play();
}

// ---- writing the key, then the row's action ----

void OptionUI::SliderChange(float value) {
    if (IsSliderFloat)
        Settings::SetFloat(SettingsKeyName, value);
    else
        Settings::SetInt(SettingsKeyName, int(value));  // a cast truncates toward zero
    // The full name is needed because the member MenuControll hides the type of the same name
    // inside this class.
    hh::game::MenuControll* menu = MenuControll.get();
    switch (ID) {
    case UIID::MouseSensitivity:
        // The player controller reads "MouseSen" at every look step; the write above is all it needs.
        break;
    // Uses the value written just above, so the store and the listener volume agree.
    case UIID::TTVolume: AudioListener::setVolume(storedFloat()); break;
    case UIID::BGM:
        // The music belongs to a different controller depending on where the row stands:
        // MenuControll in the menu, GameControll otherwise.
        if (IsMenu) {
            if (menu) menu->SetBGMVolume();
        } else if (hh::game::GameControll* gc = GameControll.get()) {
            gc->SetBGMVolume();
        }
        break;
    case UIID::Diff:
        if (menu) menu->Diff(label(), storedInt());
        break;
    case UIID::Dark:
        if (menu) menu->Dark(label());
        break;
    case UIID::ItemsPreset: ItemsPreset(); break;
    case UIID::PaintingPreset: PaintingPreset(); break;
    case UIID::Outline: Outline(); break;
    case UIID::FPS_Limited: FPS_Limited(); break;
    case UIID::Vethra:
        if (menu) menu->Vethra(label(), storedInt());
        break;
    case UIID::Vovuvad:
        if (menu) menu->Vovuvad(label(), storedInt());
        break;
    case UIID::Theme:
        Festival();
        if (menu) {
            menu->SetFestival(storedInt());
            menu->Festival = storedInt();
        }
        break;
    case UIID::Fov:
        // The camera must have its new angle before FOV runs, since the label is built from the
        // camera and not from the key.
        if (menu) menu->Fov();
        FOV();
        break;
    case UIID::Quality:
        QualitySettings::SetQualityLevel(storedInt(), true);
        Quality();
        break;
    case UIID::Pixelation: Pixelation(); break;
    case UIID::Dithering:
        Dithering();
        if (menu) menu->Dithering(storedInt());
        break;
    case UIID::Lan:
        Lan();
        if (menu) menu->SetLan();
        break;
    default: break;
    }
}

void OptionUI::ToggleChange(bool on) {
    // The write comes first because the handlers below may read the key themselves, as SetStylizer
    // does.
    Settings::SetInt(SettingsKeyName, on ? 1 : 0);
    hh::game::MenuControll* menu = MenuControll.get();
    const int value = storedInt();
    switch (ID) {
    case UIID::Mirror:
        if (menu) menu->Mirror();
        break;
    case UIID::FPS:
        if (menu) menu->SetFPS(value);
        break;
    case UIID::Stylizer: SetStylizer(); break;
    // These effects share one path. A new one needs a case here and another in postEffect, where
    // an ID without a case does nothing.
    case UIID::Grain:
    case UIID::AmbientOcclusion:
    case UIID::ColorGrading:
    case UIID::Bloom:
    case UIID::Sharpen:
    case UIID::RBW:
    case UIID::MotionBlur: postEffect(value); break;
    case UIID::Seed:
        if (menu) menu->SetRandomSeed();
        break;
    case UIID::Rat:
        if (menu) menu->SetRat(value);
        break;
    case UIID::Water2:
        if (menu) menu->WaterChange();
        break;
    case UIID::MobileG:
        // Bound to "RemakeVethra": the other hunter model shows and the switchers dress it.
        if (menu) menu->RemakeChanged();
        break;
    case UIID::Gun:
        if (menu) menu->SetDitheringSlider(value);
        break;
    default: break;
    }
}

void OptionUI::postEffect(int value) {
    switch (ID) {
    case UIID::Grain: Tavik_Helper::SetGrain(value); break;
    case UIID::AmbientOcclusion: Tavik_Helper::SetAmbientOcclusion(value); break;
    case UIID::ColorGrading: Tavik_Helper::SetColorGrading(value); break;
    case UIID::Bloom: Tavik_Helper::SetBloom(value); break;
    case UIID::Sharpen: Tavik_Helper::SetSharpen(value); break;
    case UIID::RBW: Tavik_Helper::SetRBW(value); break;
    case UIID::MotionBlur: Tavik_Helper::SetMotionBlur(value); break;
    default: break;
    }
}

// Called on each text change, so it sees unfinished input. Typing "-12" passes through "-", which
// is not a number and stores nothing, then "-1" and "-12", which are both stored.
void OptionUI::InputFieldChange(const std::string& text) {
    int value = 0;
    if (!parseInteger(text, value)) return;  // an emptied or half-typed field keeps the stored seed
    Settings::SetInt(SettingsKeyName, value);
}

void OptionUI::SetStylizer() {
    hh::game::MenuControll* menu = MenuControll.get();
    if (!menu) return;
    const bool on = storedInt() == 1;
    if (GameObject* o = menu->StylizerSetting.get()) o->SetActive(on);
    if (RetroStylizer* s = menu->Stylizer.get()) s->setEnabled(on);
    // The light needs both settings: with "Dithering" at 2 and the toggle on it shows, while with
    // "Dithering" at 0 it stays off whatever the toggle says.
    if (GameObject* o = menu->LighterLight.get()) o->SetActive(Settings::GetInt("Dithering") != 0 && on);
}

// ---- the label step ----

void OptionUI::ResetDate() {
    hh::game::MenuControll* menu = MenuControll.get();
    switch (ID) {
    case UIID::Diff:
        if (menu) menu->Diff(label(), storedInt());
        break;
    case UIID::Dark:
        if (menu) menu->Dark(label());
        break;
    case UIID::ItemsPreset: ItemsPreset(); break;
    case UIID::PaintingPreset: PaintingPreset(); break;
    case UIID::Outline: Outline(); break;
    case UIID::Dithering: Dithering(); break;
    case UIID::Lan: Lan(); break;
    case UIID::Vethra:
        if (menu) menu->Vethra(label(), storedInt());
        break;
    case UIID::Vovuvad:
        if (menu) menu->Vovuvad(label(), storedInt());
        break;
    case UIID::Theme: Festival(); break;
    case UIID::FPS:
        if (menu) menu->SetFPS(storedInt());
        break;
    case UIID::FPS_Limited: FPS_Limited(); break;
    case UIID::Fov:
        // The label reads the camera's angle: give the camera the stored one first, or a row that
        // starts before the menu controller (held back by the version check) shows the set's angle.
        if (menu) menu->Fov();
        FOV();
        break;
    case UIID::Quality:
        // Applied before Quality, which ends by running the menu's frame limit step. That step
        // therefore comes after the level change, here as in SliderChange.
        QualitySettings::SetQualityLevel(storedInt(), true);
        Quality();
        break;
    case UIID::Pixelation: Pixelation(); break;
    default: break;
    }
}

// ---- the label operations ----

hh::Text* OptionUI::label() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<hh::Text>() : nullptr;
}

int OptionUI::fontFor(int language) const {
    hh::game::MenuControll* menu = MenuControll.get();
    // Without a menu controller the language number itself serves as the font number.
    return menu ? menu->fontFor(language) : language;
}

// A null text means MenuTexts has no label for the value, and the old label then stays. The font
// is set together with the text, so both follow the same language.
void OptionUI::relabel(const char* text) {
    hh::Text* l = label();
    if (l && text) l->Set(fontFor(lan()), text);
}

void OptionUI::ItemsPreset() {
    if (auto t = MenuTexts::ItemsPreset(storedInt(), lan())) relabel(*t);
}

void OptionUI::PaintingPreset() { relabel(MenuTexts::PaintingPreset(storedInt(), lan())); }

void OptionUI::Festival() { relabel(MenuTexts::Festival(storedInt(), lan())); }

void OptionUI::FPS_Limited() {
    if (auto t = MenuTexts::FPS_Limited(storedInt(), lan())) relabel(*t);
    // Runs even when the stored value has no label, because the limit does not depend on the text.
    if (hh::game::MenuControll* menu = MenuControll.get()) menu->FPS_Limited();
}

// Shows the angle the menu camera really has. Without a menu or a camera the label stays as it is.
void OptionUI::FOV() {
    hh::game::MenuControll* menu = MenuControll.get();
    hh::Camera* cam = menu ? menu->menuCamera() : nullptr;
    if (!cam) return;
    if (auto t = MenuTexts::FOV(cam->fieldOfView, lan())) relabel(*t);
}

void OptionUI::Quality() {
    relabel(MenuTexts::Quality(storedInt(), lan()));
    if (hh::game::MenuControll* menu = MenuControll.get()) menu->FPS_Limited();
}

void OptionUI::Outline() {
    const int value = storedInt();
    const char* text = MenuTexts::Outline(value, lan());
    // A value without a label leaves the colour alone too, so text and colour stay matched.
    if (!text) return;
    relabel(text);
    if (hh::Text* l = label())
        if (auto c = MenuTexts::OutlineColor(value)) l->color = *c;
}

// Sets the label only; SliderChange passes the value on to the menu itself.
void OptionUI::Dithering() { relabel(MenuTexts::Dithering(storedInt(), lan())); }

// The label half of Pixelation, kept apart so the text can be refreshed without applying the
// effect.
void OptionUI::SetPixelation() { relabel(MenuTexts::Pixelation(storedInt(), lan())); }

void OptionUI::Pixelation() {
    SetPixelation();
    if (hh::game::MenuControll* menu = MenuControll.get()) menu->Pixelation(storedInt());
}

// The row's own value picks the text, while relabel takes the font from the "Lan" key.
void OptionUI::Lan() { relabel(MenuTexts::Lan(storedInt())); }

}  // namespace hh::game
