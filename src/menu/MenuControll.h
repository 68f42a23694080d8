// The menu scene's controller, on the object "GameControll" (the menu's other
// components find it by that name).
//
// Every time the controller is created it writes the first-run defaults into
// the settings store while the marker "2" still reads 0, and fills in any of
// them that went missing since (see flow/SettingsKeys.h). The scene holds it
// disabled until the version gate (CheckUpdate) lets it run; when it starts it
// preloads the game scene with activation held back and applies the stored
// settings to the menu's own scene, so the player sees the chosen theme,
// hunters, water, view, mirror and image effects live (SetGameData).
//
// The option rows (OptionUI) call its handlers after they have written their
// key; the buttons (All_UI_Button) call its navigation: ChangePage (a short
// black flash), CamMove (the house or the yard) and LoadGame (the loading
// screen, then the game 2.3 s later).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/RetroStylizer.h"

namespace hh {
class AudioSource;
class Camera;
class Material;
class Slider;
class Text;
class Toggle;
}  // namespace hh

namespace hh::game {

class OptionUI;

class MenuControll : public Component {
    HH_COMPONENT(MenuControll)
public:
    /// The pages of `AllPage`.
    enum class Page { Menu = 0, Option = 1, More = 2, Visuals = 3, Tip = 4, ExtraFeature = 5, Keys = 6 };

    /// Seconds from a page change to the old page going and to the new one showing. [Units: s of game time]
    static constexpr float kPageOff = 0.05f, kPageOn = 0.15f;
    /// Seconds before the camera jumps to its other station. [Units: s]
    static constexpr float kCamMoveWait = 0.15f;
    /// Seconds the loading screen shows before the game comes in. [Units: s]
    static constexpr float kLoadWait = 2.3f;

    // ---- the menu's 3D set ----
    /// 0 the normal water, 1 the second water.
    std::vector<Ref<GameObject>> Water;
    Ref<GameObject> RemakeVethra;
    Ref<GameObject> VethraParent;
    Ref<GameObject> VovuvadParent;
    /// The models' hand items; entry 1 is the weapon variant's (dynamite or tomato, the shotgun).
    std::vector<Ref<GameObject>> VethraWeapon;
    std::vector<Ref<GameObject>> VovuvadWeapon;
    Ref<GameObject> Rat;
    /// On while dithering is on with the stylizer.
    Ref<GameObject> LighterLight;
    Ref<GameObject> Christmas;
    Ref<GameObject> Halloween;
    /// One sky and one theme tune per theme (0 Default, 1 Christmas, 2 Halloween, 3 Nightmare).
    std::vector<std::shared_ptr<Material>> All_SkyBox;
    std::vector<AudioClipRef> All_BGM;
    Ref<AudioSource> BGM_Holder;
    /// The source whose volume "BGM" sets.
    Ref<AudioSource> BGM_InMenu;
    /// The menu camera (its Camera takes the view angle and the mirror).
    Ref<GameObject> Cam;
    Ref<RetroStylizer> Stylizer;
    /// Palettes for dithering types 1, 2, 3 and any higher value.
    std::vector<std::shared_ptr<const StylizerPalette>> _palette;
    DitherPattern Pattern = DitherPattern::Bayer4x4;
    /// The camera rig and its stations: 0 at the house, 1 in the yard.
    Ref<GameObject> CameraMoveHolder;
    std::vector<Ref<GameObject>> CameraPos;
    /// The yard music (a fading music source, BGM_Holder).
    Ref<GameObject> BackYard_BGM;

    // ---- pages, panels and labels ----
    /// Indexed by `Page`.
    std::vector<Ref<GameObject>> AllPage;
    /// The page-change flash, with the clip "PageChange".
    Ref<GameObject> BlackScreen;
    Ref<GameObject> LoadScreen;
    /// One description per difficulty.
    std::vector<Ref<GameObject>> AllDiffText;
    /// The menu's fixed labels and their texts per language (lists as long as `Text`).
    std::vector<Ref<hh::Text>> Text;
    std::vector<std::string> All_Eng, All_CH, All_JP;
    /// Font slots per language: 0 English, 1 Chinese, 2 Japanese.
    std::vector<int> Fonts{0, 1, 2};
    /// Every option row of the menu.
    std::vector<Ref<OptionUI>> All_Slider;
    /// Shown while the grappling gun is chosen; the dithering row's slider.
    Ref<GameObject> DitheringNote;
    Ref<hh::Slider> DitheringSlider;
    Ref<hh::Toggle> RatToggle;
    Ref<hh::Slider> VethraSlider;
    Ref<hh::Slider> VovuvadSlider;
    Ref<hh::Slider> Darkness;
    Ref<hh::Toggle> ExtraLock;
    /// The seed controls ("RSeed" 1) and the item-preset controls ("RSeed" 0).
    Ref<GameObject> SeedSysten;
    Ref<GameObject> ItemPreset;
    /// The stylizer's sub-settings, shown while "Stylizer" is 1.
    Ref<GameObject> StylizerSetting;
    /// The frame counter.
    Ref<GameObject> FPS;

    // ---- state ----
    /// Whether this controller's creation wrote the first-run defaults.
    bool FirstRun = false;
    /// Whether the stylizer dithers (applied every frame).
    bool DitherOn = false;
    /// The theme the menu shows ("Snow").
    int Festival = 0;
    /// The dithering type ("Dithering").
    int DitheringNum = 0;
    /// The pending game scene load, held until `LoadGame` releases it.
    std::shared_ptr<AsyncOperation> operation;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Applies every stored setting to the menu scene.
    void SetGameData();

    // ---- the row handlers (called after the row wrote its key) ----
    void Diff(Ref<hh::Text> label, int Num);
    void Dark(Ref<hh::Text> label);
    void Vethra(Ref<hh::Text> label, int Num);
    void Vovuvad(Ref<hh::Text> label, int Num);
    void FPS_Limited();
    void Fov();
    void Mirror();
    void Dithering(int Num);
    void Pixelation(int Num);
    void SetFestival(int Num);
    void SetFPS(int Num);
    void SetRat(int Num);
    void SetRandomSeed();
    void WaterChange();
    void SetBGMVolume();
    void SetDitheringSlider(int Num);
    void SetLan();
    /// The remake toggle changed: the models swap, the hunter row names the right hunter,
    /// and the texture switchers dress the models again.
    void RemakeChanged();
    /// Clears the applied-once mark of every texture switcher, so each dresses its model again.
    void ReapplyTextures();

    // ---- navigation ----
    void ChangePage(int num);
    /// 1 to the house, 0 to the yard.
    void CamMove(int num);
    /// Shows the loading screen, waits 2.3 s, lets the pending game scene activate.
    Routine LoadGame();
    /// The yard music fades in (true) or out.
    void YardMusic(bool in);

    /// The menu camera, or null.
    hh::Camera* menuCamera() const;
    /// The font slot of a language ("Lan"), from `Fonts`.
    int fontFor(int lan) const;
    /// The label of the row that drives `control` (its parent's text), or null.
    static Ref<hh::Text> LabelOf(const Component* control);

private:
    Routine pageChange(int num);
    Routine camMoveAfterWait(int station);
    void relabelFixedTexts();
    void showHunterModels();
    void setAllPages(bool on);
};

}  // namespace hh::game
