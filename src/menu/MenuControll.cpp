/*
 * Applies the stored settings to the menu scene and runs its navigation. Awake writes the
 * defaults; Start begins the held-back load of scene 1, shows the menu page, primes the option
 * rows and then applies everything through SetGameData. Later the handlers below reapply single
 * settings, some reading the settings store and some taking the new value as an argument. A few
 * handlers also move the sliders of other rows, whose listeners store the result, so the rows must
 * be listening before those handlers run. Page changes, camera moves and the game load are
 * coroutines with fixed waits.
 */
#include "menu/MenuControll.h"

#include "flow/BGM_Holder.h"
#include "flow/ClipPlay.h"
#include "flow/ClipValue.h"
#include "flow/SettingsKeys.h"
#include "flow/Tavik_Helper.h"
#include "menu/ChangerNightmareTexture.h"
#include "menu/ChangerNightmareWithTwoTexture.h"
#include "menu/MenuTexts.h"
#include "menu/OptionUI.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hh::game {

HH_REFLECT(MenuControll) {
    HH_FIELD(Water);
    HH_FIELD(RemakeVethra);
    HH_FIELD(VethraParent);
    HH_FIELD(VovuvadParent);
    HH_FIELD(VethraWeapon);
    HH_FIELD(VovuvadWeapon);
    HH_FIELD(Rat);
    HH_FIELD(LighterLight);
    HH_FIELD(Christmas);
    HH_FIELD(Halloween);
    HH_FIELD(All_BGM);
    HH_FIELD(BGM_Holder);
    HH_FIELD(BGM_InMenu);
    HH_FIELD(Cam);
    HH_FIELD(Stylizer);
    HH_FIELD(Pattern);
    HH_FIELD(CameraMoveHolder);
    HH_FIELD(CameraPos);
    HH_FIELD(BackYard_BGM);
    HH_FIELD(AllPage);
    HH_FIELD(BlackScreen);
    HH_FIELD(LoadScreen);
    HH_FIELD(AllDiffText);
    HH_FIELD(Text);
    HH_FIELD(All_Eng);
    HH_FIELD(All_CH);
    HH_FIELD(All_JP);
    HH_FIELD(Fonts);
    HH_FIELD(All_Slider);
    HH_FIELD(DitheringNote);
    HH_FIELD(DitheringSlider);
    HH_FIELD(RatToggle);
    HH_FIELD(VethraSlider);
    HH_FIELD(VovuvadSlider);
    HH_FIELD(Darkness);
    HH_FIELD(ExtraLock);
    HH_FIELD(SeedSysten);
    HH_FIELD(ItemPreset);
    HH_FIELD(StylizerSetting);
    HH_FIELD(FPS);
    HH_FIELD(FirstRun);
    HH_FIELD(DitherOn);
    HH_FIELD(Festival);
    HH_FIELD(DitheringNum);
    HH_OP(SetGameData);
    HH_OP(Diff);
    HH_OP(Dark);
    HH_OP(Vethra);
    HH_OP(Vovuvad);
    HH_OP(FPS_Limited);
    HH_OP(Fov);
    HH_OP(Mirror);
    HH_OP(Dithering);
    HH_OP(Pixelation);
    HH_OP(SetFestival);
    HH_OP(SetFPS);
    HH_OP(SetRat);
    HH_OP(SetRandomSeed);
    HH_OP(WaterChange);
    HH_OP(SetBGMVolume);
    HH_OP(SetDitheringSlider);
    HH_OP(SetLan);
    HH_OP(RemakeChanged);
    HH_OP(ChangePage);
    HH_OP(CamMove);
    HH_OP(LoadGame);
}

namespace {

int setting(const char* key) { return Settings::GetInt(key); }

// An empty reference is skipped, so a scene may leave any of these objects unassigned.
void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

// Gives null both for an index out of range and for an empty entry, so callers need one test only.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return (i >= 0 && i < int(list.size())) ? list[size_t(i)].get() : nullptr;
}

// Gives a pointer to the entry itself, or null when out of range. A list of Ref picks the more
// specialised overload above instead.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return (i >= 0 && i < int(list.size())) ? &list[size_t(i)] : nullptr;
}

/// Sets a label's font and text together; a null text leaves the label as it is.
void relabel(const Ref<hh::Text>& label, int font, const char* text) {
    if (hh::Text* t = label.get(); t && text) t->Set(font, text);
}

}  // namespace

// Creation, not start: the scene holds the controller disabled until the version
// check lets it run, and the defaults must be there for everything before that.
void MenuControll::Awake() { FirstRun = WriteFirstRunDefaults(); }

void MenuControll::Start() {
    Resources::UnloadUnusedAssets();
    GC::Collect();
    // One pending game load per menu visit.
    if (!operation) {
        operation = SceneManager::LoadSceneAsync(1);
        // The load can come back null; LoadGame then falls back to a direct load.
        if (operation) operation->allowSceneActivation = false;
    }
    // The page waits run in game time, so a time scale left at 0 would keep them from ending.
    Time::setTimeScale(1);
    Tavik_Helper::MonseSet(false, true);
    // Clears whatever pages the scene was saved with, so that only the menu page shows.
    setAllPages(false);
    if (GameObject* page = at(AllPage, int(Page::Menu))) page->SetActive(true);
    // Rows start when their page first shows; the rules between rows (the gun and dithering,
    // the difficulty and the hunters) need every row listening now.
    for (const Ref<OptionUI>& row : All_Slider)
        if (OptionUI* r = row.get()) r->Prime();
    SetGameData();
}

void MenuControll::Update() {
    // The flag is pushed to the stylizer each frame, so Dithering only has to change `DitherOn`.
    if (RetroStylizer* s = Stylizer.get()) s->dither = DitherOn;
}

// ---- applying the settings ----

void MenuControll::SetGameData() {
    WaterChange();
    relabelFixedTexts();
    // Must run before "Dithering" is read further down: with "Gun" at 1 it moves the dithering
    // slider to 0, and the row stores that 0 first.
    SetDitheringSlider(setting("Gun"));
    SetRandomSeed();
    Fov();
    Mirror();
    FPS_Limited();
    SetBGMVolume();
    SetRat(setting("Rat"));

    Festival = setting("Snow");
    SetFestival(Festival);
    SetFPS(setting("FPS"));

    QualitySettings::SetQualityLevel(setting("Quality"), true);
    RenderSettings::fog = setting("Dark") == 1;
    AudioListener::setVolume(Settings::GetFloat("TTVolume"));
    // Sky and theme music come with SetFestival, which plays the tune of the stored theme.

    DitheringNum = setting("Dithering");
    const bool stylizer = setting("Stylizer") == 1;
    setActive(StylizerSetting, stylizer);
    setActive(LighterLight, DitheringNum != 0 && stylizer);
    if (RetroStylizer* s = Stylizer.get()) s->setEnabled(stylizer);

    Pixelation(setting("Pixelation"));
    Dithering(DitheringNum);

    showHunterModels();
    if (GameObject* w = at(VethraWeapon, 1)) w->SetActive(Tavik_Helper::GetVethraType() == 1);
    if (GameObject* w = at(VovuvadWeapon, 1)) w->SetActive(Tavik_Helper::GetVovuvadType() == 1);

    Tavik_Helper::SetGrain(setting("Grain"));
    Tavik_Helper::SetColorGrading(setting("ColorGrading"));
    Tavik_Helper::SetAmbientOcclusion(setting("AmbientOcclusion"));
    Tavik_Helper::SetBloom(setting("Bloom"));
    Tavik_Helper::SetSharpen(setting("Sharpen"));
    Tavik_Helper::SetRBW(setting("RBW"));
    Tavik_Helper::SetMotionBlur(setting("MotionBlur"));
}

// Pairs each label with the string at the same index in the language's list. Labels past the end
// of a shorter list keep their text.
void MenuControll::relabelFixedTexts() {
    const int lan = setting("Lan");
    if (lan < 0 || lan > 2) return;  // an unknown language leaves every label as it is
    const std::vector<std::string>* lists[] = {&All_Eng, &All_CH, &All_JP};
    for (size_t i = 0; i < Text.size(); ++i)
        if (const std::string* text = at(*lists[lan], int(i))) relabel(Text[i], fontFor(lan), text->c_str());
}

// Type 2 hides a hunter. Otherwise exactly one Vethra model shows: type 0 with "RemakeVethra" 1
// shows `RemakeVethra` and hides `VethraParent`.
void MenuControll::showHunterModels() {
    const bool vethra = Tavik_Helper::GetVethraType() != 2;
    const bool remake = setting("RemakeVethra") == 1;
    setActive(RemakeVethra, vethra && remake);
    setActive(VethraParent, vethra && !remake);
    setActive(VovuvadParent, Tavik_Helper::GetVovuvadType() != 2);
}

// ---- the row handlers ----

void MenuControll::WaterChange() {
    // Any value other than 1 selects the first water, so the two are never both on.
    const bool second = setting("Water2") == 1;
    if (GameObject* w = at(Water, 0)) w->SetActive(!second);
    if (GameObject* w = at(Water, 1)) w->SetActive(second);
}

// Only 0 leaves the slider usable. 1 locks it, shows the note and forces dithering to 0; any other
// number just locks it.
void MenuControll::SetDitheringSlider(int Num) {
    setActive(DitheringNote, Num == 1);
    if (hh::Slider* s = DitheringSlider.get()) {
        s->interactable = Num == 0;
        // The dithering row hears the change and writes "Dithering" 0.
        if (Num == 1) s->SetValue(0);
    }
}

// A value other than 0 or 1 hides both groups of controls.
void MenuControll::SetRandomSeed() {
    const int rseed = setting("RSeed");
    setActive(ItemPreset, rseed == 0);
    setActive(SeedSysten, rseed == 1);
}

int MenuControll::fontFor(int lan) const {
    const int* font = at(Fonts, lan);
    // Without an entry in `Fonts` the language number itself serves as the slot, which matches the
    // default list 0, 1, 2.
    return font ? *font : lan;
}

hh::Camera* MenuControll::menuCamera() const { return Cam ? Cam->GetComponent<hh::Camera>() : nullptr; }

void MenuControll::Fov() {
    const int fov = setting("Fov");
    if (fov < 0 || fov > 7) return;
    // Steps 0 to 7 give 60 to 95 in fives; step 3 gives 75. Other values leave the camera as it
    // was.
    if (hh::Camera* c = menuCamera()) c->fieldOfView = float(60 + 5 * fov);
}

void MenuControll::Mirror() {
    if (hh::Camera* c = menuCamera()) c->mirror = setting("Mirror") == 1;
}

void MenuControll::FPS_Limited() {
    // Indexed by "FPSLimitied". Entry 0 pairs a target of 60 with vertical sync; the others switch
    // the sync off, so 4 means a target of 144 without it. Entry 6 passes -1 instead of a rate.
    static constexpr int kRates[] = {60, 30, 60, 90, 144, 240, -1};
    const int limit = setting("FPSLimitied");
    if (limit < 0 || limit > 6) return;
    QualitySettings::vSyncCount = limit == 0 ? 1 : 0;
    QualitySettings::targetFrameRate = kRates[limit];
    Application::targetFrameRate = kRates[limit];
}

void MenuControll::SetBGMVolume() {
    if (AudioSource* s = BGM_InMenu.get()) s->volume = Settings::GetFloat("BGM");
}

void MenuControll::SetRat(int Num) { setActive(Rat, Num == 1); }

void MenuControll::SetFPS(int Num) { setActive(FPS, Num == 1); }

// Clearing the mark is all that happens here; the switchers do the dressing themselves when they
// next run. Anything they depend on, such as `Festival`, must therefore be set by the time they
// do.
void MenuControll::ReapplyTextures() {
    for (auto* t : scene().FindObjectsOfType<ChangerNightmareTexture>(true)) t->ChangeOnce = false;
    for (auto* t : scene().FindObjectsOfType<ChangerNightmareWithTwoTexture>(true)) t->ChangeOnce = false;
}

void MenuControll::SetFestival(int Num) {
    // The switchers dress by `Festival`; they apply again after this frame's updates.
    Festival = Num;
    ReapplyTextures();
    // Themes 0 and 3 show neither set of decorations.
    setActive(Christmas, Num == 1);
    setActive(Halloween, Num == 2);
    // A theme number without an entry keeps the sky and the music as they are.
    if (auto sky = at(All_SkyBox, Num)) RenderSettings::skybox = *sky;
    if (AudioSource* theme = BGM_Holder.get())
        if (auto clip = at(All_BGM, Num)) {
            theme->clip = *clip;
            theme->Play();
        }
}

void MenuControll::Pixelation(int Num) {
    // Only 0 keeps the full scale. The values then start at the smallest and rise, so 1 gives 0.05
    // and 4 gives 0.3; a number outside 0 to 4 changes nothing.
    static constexpr float kScales[] = {1, 0.05f, 0.1f, 0.2f, 0.3f};
    RetroStylizer* s = Stylizer.get();
    if (s && Num >= 0 && Num <= 4) s->pixelScale = kScales[Num];
}

void MenuControll::Dithering(int Num) {
    DitheringNum = Num;
    if (Num == 0) {
        DitherOn = false;
        setActive(LighterLight, false);
        return;
    }
    // Types 1 to 3 use entries 0 to 2, and every other nonzero number uses entry 3: type 2 takes
    // entry 1, type 7 takes entry 3.
    const int palette = (Num >= 1 && Num <= 3) ? Num - 1 : 3;
    if (RetroStylizer* s = Stylizer.get()) {
        // A missing or null palette keeps the one already set.
        if (auto p = at(_palette, palette); p && *p) s->palette = *p;
        s->pattern = Pattern;
    }
    DitherOn = true;
    setActive(LighterLight, setting("Stylizer") == 1);
}

void MenuControll::SetLan() {
    for (const Ref<OptionUI>& row : All_Slider)
        if (OptionUI* r = row.get()) r->ResetDate();
    relabelFixedTexts();
}

void MenuControll::Dark(Ref<hh::Text> label) {
    // Extreme and Impossible are played in the dark; the darkness row hears it and writes "Dark" 1.
    if (hh::Slider* s = Darkness.get(); s && setting("Diff") > 2 && s->value() == 0) s->SetValue(1);
    // Read only after the slider may have moved, because the row stores the new value while
    // SetValue runs. Reading it earlier would leave the fog and the label on the old state.
    const bool on = setting("Dark") == 1;
    RenderSettings::fog = on;
    const int lan = setting("Lan");
    relabel(label, fontFor(lan), MenuTexts::Dark(on, lan));
}

// Applies the limits a difficulty puts on other rows, then the label and the description. Above 2
// the hunters cannot be None, `ExtraLock` is forced on and darkness is switched on; at 2 or below
// those limits are lifted, but values changed by them are not put back.
void MenuControll::Diff(Ref<hh::Text> label, int Num) {
    hh::Slider* hunters[] = {VethraSlider.get(), VovuvadSlider.get()};
    if (Num > 2) {
        // No hunter may stay home at Extreme and Impossible: None turns back into the normal hunter.
        for (hh::Slider* s : hunters)
            if (s && s->value() == 2) s->SetValue(0);
        // The maximum drops only after every 2 has become 0. Lowering it first could clamp a 2 to
        // 1, which is the weapon variant and not the normal hunter.
        for (hh::Slider* s : hunters)
            if (s) s->setMaxValue(1);
        if (hh::Toggle* t = RatToggle.get()) t->interactable = true;
        if (hh::Toggle* t = ExtraLock.get()) {
            t->SetIsOn(true);
            // Locked after being turned on, so the player cannot undo it until a lower difficulty
            // frees it.
            t->interactable = false;
        }
        if (hh::Slider* s = Darkness.get(); s && s->value() == 0) s->SetValue(1);
    } else {
        for (hh::Slider* s : hunters)
            if (s) s->setMaxValue(2);
        if (hh::Toggle* t = RatToggle.get()) t->interactable = true;
        if (hh::Toggle* t = ExtraLock.get()) t->interactable = true;
    }
    const int lan = setting("Lan");
    relabel(label, fontFor(lan), MenuTexts::Diff(Num, lan));
    // Only the description with the same index shows; a number without one hides them all.
    for (int i = 0; i < int(AllDiffText.size()); ++i) setActive(AllDiffText[size_t(i)], i == Num);
}

// The models follow the type reported by Tavik_Helper, not `Num`, so the row must have stored its
// choice before calling this. With 2 the weapon is left alone, since the hunter is hidden anyway.
void MenuControll::Vethra(Ref<hh::Text> label, int Num) {
    const int lan = setting("Lan");
    relabel(label, fontFor(lan),
            MenuTexts::Vethra(Num, setting("RemakeVethra") == 1, lan));
    if (GameObject* w = at(VethraWeapon, 1)) {
        if (Num == 0) w->SetActive(false);
        if (Num == 1) w->SetActive(true);
    }
    showHunterModels();
    ReapplyTextures();
}

// Unlike Vethra this goes by `Num` alone. A number other than 0, 1 or 2 changes only the label and
// the textures.
void MenuControll::Vovuvad(Ref<hh::Text> label, int Num) {
    const int lan = setting("Lan");
    relabel(label, fontFor(lan), MenuTexts::Vovuvad(Num, lan));
    GameObject* weapon = at(VovuvadWeapon, 1);
    if (Num == 0 || Num == 1) {
        setActive(VovuvadParent, true);
        if (weapon) weapon->SetActive(Num == 1);
    } else if (Num == 2) {
        setActive(VovuvadParent, false);
    }
    ReapplyTextures();
}

void MenuControll::RemakeChanged() {
    showHunterModels();
    // The hunter's name depends on the remake setting, so the row's handler runs again with the
    // slider's current value to refresh the label.
    if (hh::Slider* s = VethraSlider.get()) Vethra(LabelOf(s), int(s->value()));
    ReapplyTextures();
}

// Relies on each row keeping its control directly under the object that carries the label. A null
// control, or one without a parent, gives an empty reference.
Ref<hh::Text> MenuControll::LabelOf(const Component* control) {
    if (!control) return {};
    Transform* parent = control->transform().parent();
    return parent ? parent->gameObject().GetComponent<hh::Text>() : nullptr;
}

// ---- navigation ----

void MenuControll::setAllPages(bool on) {
    for (const Ref<GameObject>& p : AllPage) setActive(p, on);
}

void MenuControll::ChangePage(int num) {
    // Checked before the flash starts, so a bad number does not blank the current page.
    if (num < 0 || num >= int(AllPage.size())) return;
    PlayClip(BlackScreen.get(), "PageChange");
    StartCoroutine(pageChange(num));
}

// The two waits follow each other: the pages go after 0.05 s and the new one shows 0.15 s later,
// about 0.2 s in all. Hiding every page means the old one need not be remembered.
Routine MenuControll::pageChange(int num) {
    co_await Seconds(kPageOff);
    setAllPages(false);
    co_await Seconds(kPageOn);
    if (GameObject* page = at(AllPage, num)) page->SetActive(true);
}

// The numbers run opposite to the stations: 1 goes to station 0 and 0 goes to station 1. Other
// numbers do nothing.
void MenuControll::CamMove(int num) {
    if (num == 1) StartCoroutine(camMoveAfterWait(0));
    if (num == 0) StartCoroutine(camMoveAfterWait(1));
}

Routine MenuControll::camMoveAfterWait(int station) {
    co_await Seconds(kCamMoveWait);
    // Looked up after the wait, so an object that went away in the meantime is skipped.
    GameObject* rig = CameraMoveHolder.get();
    GameObject* to = at(CameraPos, station);
    if (rig && to) rig->transform().setPositionAndRotation(to->transform().position(), to->transform().rotation());
}

Routine MenuControll::LoadGame() {
    setActive(LoadScreen, true);
    // The wait comes before the release, so the loading screen stays for the full 2.3 s even when
    // the scene is ready sooner.
    co_await Seconds(kLoadWait);
    if (operation)
        operation->allowSceneActivation = true;
    else
        // The background load never started (the controller had not started yet): load it now.
        SceneManager::LoadScene(1);
}

void MenuControll::YardMusic(bool in) {
    // The type needs its full name here, because the member `BGM_Holder`, an audio source, hides
    // it inside this class.
    hh::game::BGM_Holder* music = BackYard_BGM ? BackYard_BGM->GetComponent<hh::game::BGM_Holder>() : nullptr;
    if (!music) return;
    // The two flags are always set as opposites, so a start and a stop are never both requested by
    // this call.
    music->HuntingStart = in;
    music->HuntingStop = !in;
}

}  // namespace hh::game
