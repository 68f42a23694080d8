/*
 * Runs the scene from its first frame. Start applies the stored settings through SetGameData,
 * which ends by launching the day 1 routine, and then begins a menu load that is held back until
 * LoadMenu. Update handles the dither flag, a tap on the pause button, the time scale and then the
 * capture flags. The wake-ups are coroutines that wait in game time, so they stand still while
 * `paused` is set and run faster while `SpeedUp` is. A capture comes back here through NextDay,
 * which relies on the house having been reset beforehand. Empty references and short lists are
 * mostly skipped, not treated as errors.
 */
#include "flow/GameControll.h"

#include "creatures/AI_NosMonster.h"
#include "flow/AudioManager.h"
#include "flow/ClipPlay.h"
#include "creatures/AI_Baby.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "escape/GameOver.h"
#include "escape/StartBoatTrigger.h"
#include "flow/ClipValue.h"
#include "flow/IngameTimer.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_Vethra.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RetroStylizer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(GameControll) {
    HH_FIELD(NormalWater);
    HH_FIELD(SecondWater);
    HH_FIELD(OptionButton);
    HH_FIELD(Option);
    HH_FIELD(Vethra);
    HH_FIELD(RemakeVethra);
    HH_FIELD(Vovuvad);
    HH_FIELD(VethraEyes);
    HH_FIELD(RemakeVethraEye);
    HH_FIELD(VovuvadEyes);
    HH_FIELD(All_Light);
    HH_FIELD(Text);
    HH_FIELD(All_Eng);
    HH_FIELD(All_CH);
    HH_FIELD(All_JP);
    HH_FIELD(Text2);
    HH_FIELD(All_Eng2);
    HH_FIELD(All_CH2);
    HH_FIELD(All_JP2);
    HH_FIELD(fonts);
    HH_FIELD(fonts2);
    HH_FIELD(GrapGun);
    HH_FIELD(All_EvilRat);
    HH_FIELD(NosMonster);
    HH_FIELD(IngameTimer);
    HH_FIELD(CantPause);
    HH_FIELD(KeyControll);
    HH_FIELD(MiniMap);
    HH_FIELD(VovuvadReStartPos);
    HH_FIELD(ItemsSpawnManager);
    HH_FIELD(GameOver);
    HH_FIELD(AI_Skeleton);
    HH_FIELD(StartBoatTrigger);
    HH_FIELD(AI_LittleSanta);
    HH_FIELD(AI_Baby);
    HH_FIELD(PickUp);
    HH_FIELD(ItemManager);
    HH_FIELD(AudioManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(TriggerSkjutplattor);
    HH_FIELD(Stylizer);
    HH_FIELD(AllPlayerCamera);
    HH_FIELD(All_HutingMusic);
    HH_FIELD(All_BGM);
    HH_FIELD(HutingMusic);
    HH_FIELD(BGM_Holder);
    HH_FIELD(BGM_Ingame);
    HH_FIELD(Christmas);
    HH_FIELD(Halloween);
    HH_FIELD(FPS);
    HH_FIELD(BabyEye);
    HH_FIELD(BabyBlood);
    HH_FIELD(ItemResetPos);
    HH_FIELD(ItemResetOutWorldPos);
    HH_FIELD(Monster);
    HH_FIELD(MonsterPos);
    HH_FIELD(MonsterPlayerPos);
    HH_FIELD(CameraShake);
    HH_FIELD(HearObj);
    HH_FIELD(OnCellar);
    HH_FIELD(OnFloor1);
    HH_FIELD(OnFloor2);
    HH_FIELD(OnFloor3);
    HH_FIELD(InteractionUI);
    HH_FIELD(InteractionUIParent);
    HH_FIELD(All_Hide);
    HH_FIELD(Player);
    HH_FIELD(PlayerOnBed);
    HH_FIELD(BlackScreen);
    HH_FIELD(AllDayText);
    HH_FIELD(MusicControll);
    HH_FIELD(Bloom);
    HH_FIELD(PlayerRagdoll);
    HH_FIELD(PlayerResetPos);
    HH_FIELD(AllDoor);
    HH_FIELD(Day4Blood);
    HH_FIELD(ALLEnemy);
    HH_FIELD(paused);
    HH_FIELD(DitherOn);
    HH_FIELD(DayCount);
    HH_FIELD(Festival);
    HH_FIELD(LookatVethra);
    HH_FIELD(LookatVethrabed);
    HH_FIELD(LookatVovuvad);
    HH_FIELD(LookatVovuvadbed);
    HH_FIELD(LookatRemakeVethra);
    HH_FIELD(LookatRemakeVethraBed);
    HH_FIELD(LookatMonster);
    HH_FIELD(LookatNos);
    HH_FIELD(PlayedSound);
    HH_FIELD(playerDie);
    HH_FIELD(SpeedUp);
    HH_FIELD(ExploerObj);
    HH_FIELD(Mirror);
    HH_FIELD(Fov);
    HH_FIELD(FovNum);
    HH_FIELD(Outline);
    HH_FIELD(Stylizer1);
    HH_OP(SetGameData);
    HH_OP(FPS_Limited);
    HH_OP(SetBGMVolume);
    HH_OP(SetFestival);
    HH_OP(SetFPS);
    HH_OP(GetFovNum);
    HH_OP(Dithering);
    HH_OP(Pixelation);
    HH_OP(StartDay1);
    HH_OP(NextDay);
    HH_OP(SpawnEnemy);
    HH_OP(Continue);
    HH_OP(LoadScene);
    HH_OP(LoadMenu);
    HH_OP(ReStart);
    HH_OP(SetVethraData);
    HH_OP(SetVovuvadData);
    HH_OP(FaceEnemy);
    HH_OP(FaceEnemyBed);
    HH_OP(FaceRemakeVethra);
    HH_OP(FaceRemakeVethraBed);
    HH_OP(FaceMonster);
    HH_OP(FaceNosEnemy);
    HH_OP(PlayerDie);
    HH_OP(BloomShow);
    HH_OP(ResetDate);
    HH_OP(PlayerData);
    HH_OP(ResetDoors);
    HH_OP(ResetEnmeyDate);
}

namespace {

// An empty reference is skipped, so callers can pass optional scene objects without testing them
// first.
void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void setAllActive(const std::vector<Ref<GameObject>>& list, bool on) { Tavik_Helper::ArraySetActive(list, on); }

int setting(const char* key) { return Settings::GetInt(key); }

// Gives null both for an index outside the list and for an entry whose object is gone, so one test
// at the caller covers both.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return (i >= 0 && i < int(list.size())) ? list[size_t(i)].get() : nullptr;
}

// The form for plain values returns the address of the list's own element. It is meant for
// immediate use, since resizing the list would leave it dangling.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return (i >= 0 && i < int(list.size())) ? &list[size_t(i)] : nullptr;
}

void releaseAssets() {
    Resources::UnloadUnusedAssets();
    GC::Collect();
}

}  // namespace

// ---- lifecycle ----

void GameControll::Start() {
    releaseAssets();
    // This also starts the day 1 routine as its last step.
    SetGameData();
    StartCoroutine(LoadScene());
}

void GameControll::Update() {
    if (Stylizer1) {
        // The flag is copied every frame, so a change to `DitherOn` reaches the stylizers without
        // another call. The second stylizer follows only while the player manager's object is
        // active.
        if (RetroStylizer* s = at(Stylizer, 0)) s->dither = DitherOn;
        Component* pm = PlayerManager.get();
        if (pm && pm->gameObject().activeInHierarchy())
            if (RetroStylizer* s = at(Stylizer, 1)) s->dither = DitherOn;
    }
    for (const Touch& t : Input::touches()) {
        // Only the frame in which a finger lands counts; a finger held on the button does not
        // trigger it again.
        if (t.phase != TouchPhase::Began) continue;
        GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        // The button is recognised by its object name, so renaming it in the scene would disable
        // pausing. `CantPause` blocks it once the fifth day has ended.
        if (under && under->name() == "Option" && !paused && !CantPause) pause();
    }
    // Set again every frame because `paused` and `SpeedUp` are public fields: a change made
    // elsewhere takes effect at the next Update.
    applyTimeScale();
    captureStep();
}

// Pause wins over speed-up. A wake-up paused at scale 8 drops to 0 and returns to 8 on Continue,
// because `SpeedUp` keeps its value meanwhile.
void GameControll::applyTimeScale() const { Time::setTimeScale(paused ? 0.0f : SpeedUp ? kSpeedUpScale : 1.0f); }

// ---- settings ----

void GameControll::SetGameData() {
    // One of the two water sets is switched off and the other is left as the scene has it. Any
    // stored value except 1 keeps the normal water.
    if (setting("Water2") == 1)
        setAllActive(NormalWater, false);
    else
        setAllActive(SecondWater, false);
    setAllActive(All_Light, false);
    if (Camera* own = ownView()) own->farClipPlane = 40;
    applyLanguage();
    showMiniMap(true);

    Festival = setting("Snow");
    Outline = setting("Outline");
    QualitySettings::SetQualityLevel(setting("Quality"), true);

    FPS_Limited();
    SetBGMVolume();
    SetFestival(setting("Snow"));
    SetFPS(setting("FPS"));

    // `Fov` has to be read before GetFovNum, which computes from it, and both `FovNum` and
    // `Mirror` must be ready before the camera loop below.
    Fov = setting("Fov");
    Mirror = setting("Mirror") == 1;
    FovNum = GetFovNum();
    Stylizer1 = setting("Stylizer") == 1;

    showMiniMap(setting("MiniMap") == 1);
    RenderSettings::fog = setting("Dark") == 1;

    for (size_t i = 0; i < AllPlayerCamera.size(); ++i) {
        if (Camera* cam = AllPlayerCamera[i].get()) {
            cam->mirror = Mirror;
            cam->fieldOfView = float(FovNum);
        }
        // Cameras and stylizers are paired by index; a camera without a stylizer still gets its
        // mirror and field of view.
        if (RetroStylizer* s = at(Stylizer, int(i))) s->setEnabled(true);
        if (Stylizer1) {
            Dithering(at(Stylizer, int(i)), setting("Dithering"));
            Pixelation(at(Stylizer, int(i)), setting("Pixelation"));
        } else {
            // Dithering is not called on this path, so `DitherOn` still has the value it had
            // before.
            if (RetroStylizer* s = at(Stylizer, 0)) s->dither = DitherOn;
            if (RetroStylizer* s = at(Stylizer, 1)) s->dither = DitherOn;
        }
    }
    AudioListener::setVolume(Settings::GetFloat("TTVolume"));
    // Started last, once the settings above have been applied.
    StartCoroutine(StartDay1());
}

void GameControll::applyLanguage() {
    const int lan = setting("Lan");
    if (lan < 0 || lan > 2) return;  // an unknown language leaves every label as it is
    const std::vector<std::string>* lists[] = {&All_Eng, &All_CH, &All_JP};
    const std::vector<std::string>* lists2[] = {&All_Eng2, &All_CH2, &All_JP2};
    // A language without a font entry falls back to its own number as the slot: language 2 with
    // only two entries in `fonts` uses slot 2.
    const int* font = at(fonts, lan);
    const int* font2 = at(fonts2, lan);
    for (size_t i = 0; i < Text.size(); ++i) {
        TextMesh* label = Text[i].get();
        // Labels and texts are matched by index. A label beyond the end of its text list keeps the
        // text it has.
        const std::string* text = at(*lists[lan], int(i));
        if (label && text) label->Set(font ? *font : lan, *text);
    }
    for (size_t i = 0; i < Text2.size(); ++i) {
        hh::Text* label = Text2[i].get();
        const std::string* text = at(*lists2[lan], int(i));
        if (label && text) label->Set(font2 ? *font2 : lan, *text);
    }
}

void GameControll::showMiniMap(bool on) { setAllActive(MiniMap, on); }

void GameControll::FPS_Limited() {
    static constexpr int kRates[] = {60, 30, 60, 90, 144};
    const int limit = setting("FPSLimitied");
    // 5 and 6 are applied by the menu only; the limit carries over from there.
    if (limit < 0 || limit > 4) return;
    // Limit 0 turns vertical sync on with a target of 60; 1 to 4 turn it off and use the table
    // alone. A stored 3, for example, gives no sync and a target of 90.
    QualitySettings::vSyncCount = limit == 0 ? 1 : 0;
    QualitySettings::targetFrameRate = kRates[limit];
    Application::targetFrameRate = kRates[limit];
}

void GameControll::SetBGMVolume() {
    if (AudioSource* s = BGM_Ingame.get()) s->volume = Settings::GetFloat("BGM");
}

// Any number other than 1 or 2 hides both decorations. The chase source only receives its clip
// here, while the theme source is also started, so each call with a valid theme restarts that
// music.
void GameControll::SetFestival(int Num) {
    Festival = Num;
    setActive(Christmas, Num == 1);
    setActive(Halloween, Num == 2);
    // A theme number without an entry keeps the sky and the music as they are.
    if (auto sky = at(All_SkyBox, Num)) RenderSettings::skybox = *sky;
    if (AudioSource* chase = HutingMusic.get())
        if (auto clip = at(All_HutingMusic, Num)) chase->clip = *clip;
    if (AudioSource* theme = BGM_Holder.get())
        if (auto clip = at(All_BGM, Num)) {
            theme->clip = *clip;
            theme->Play();
        }
}

void GameControll::SetFPS(int Num) { setActive(FPS, Num == 1); }

int GameControll::GetFovNum() {
    // Steps of 5 degrees from 60: 0 gives 60, 3 gives 75 and 7 gives 95. A number outside 0 to 7
    // keeps the previous angle.
    if (Fov >= 0 && Fov <= 7) FovNum = 60 + 5 * Fov;
    return FovNum;
}

// `DitherOn` is shared by all stylizers, and this method does not write it to the given one;
// Update passes it on. Turning dithering off leaves the palette in place.
void GameControll::Dithering(Ref<RetroStylizer> stylizer, int Num) {
    if (Num == 0) {
        DitherOn = false;
        return;
    }
    DitherOn = true;
    // Types 1 to 3 map to palettes 0 to 2, and every other nonzero number to palette 3; both 7 and
    // -1 end up there.
    const int palette = (Num >= 1 && Num <= 3) ? Num - 1 : 3;
    RetroStylizer* s = stylizer.get();
    auto p = at(_Palette, palette);
    if (s && p && *p) s->palette = *p;
}

void GameControll::Pixelation(Ref<RetroStylizer> stylizer, int Num) {
    static constexpr float kScales[] = {1, 0.05f, 0.1f, 0.2f, 0.3f};
    RetroStylizer* s = stylizer.get();
    // A number outside the table leaves the current scale unchanged.
    if (s && Num >= 0 && Num <= 4) s->pixelScale = kScales[Num];
}

// ---- the day cycle ----

Routine GameControll::StartDay1() {
    // The waits below add up to 17 s of game time, so at scale 8 they pass in about 2.1 s of real
    // time.
    SpeedUp = setting("SpeedUp") == 1;
    applyTimeScale();
    Tavik_Helper::MonseSet(true, false);
    setActive(BlackScreen, true);
    // Must be set before playDayTitle, which picks its title from `DayCount`: 1 selects entry 0.
    DayCount = 1;
    co_await Seconds(2);

    playDayTitle("Show");
    playDayJingle();
    co_await Seconds(4);

    playDayTitle("Close");
    playOnChild(PlayerOnBed.get(), "PlayerCamInBed", "PlayerInBed");
    playOnChild(BlackScreen.get(), "BlackScreen_Image", "Close");
    co_await Seconds(11);

    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->SetPlayerLookpos(180, 0);
    setActive(Player, true);
    if (hh::game::IngameTimer* timer = IngameTimer.get()) timer->GameStart();
    showMiniMap(setting("MiniMap") == 1);
    setActive(PlayerOnBed, false);
    // Day 1 has no reset before it, so the creatures are switched on here. Later days get this
    // from ResetEnmeyDate.
    SpawnEnemy();
    // Cleared before the scale is applied, so the player gets control at normal speed.
    SpeedUp = false;
    applyTimeScale();
    setActive(InteractionUIParent, true);
    setActive(BlackScreen, false);
    Tavik_Helper::MonseSet(false, false);
}

Routine GameControll::NextDay() {
    // Undoes the 30 degree view that a capture in bed by the Remake leaves behind.
    if (Camera* own = ownView()) own->fieldOfView = float(FovNum);
    releaseAssets();
    // Clears the lighter the player carried before the next step decides whether one lies in the
    // house.
    resetLighter();
    if (AI_Vethra* vethra = Vethra ? Vethra->GetComponent<AI_Vethra>() : nullptr)
        vethra->StartCoroutine(vethra->DropDymanite());
    // The lighter is present only when the stylizer and dithering are both switched on in the
    // settings.
    if (hh::game::ItemsSpawnManager* items = ItemsSpawnManager.get())
        setActive(items->Lighter, setting("Stylizer") == 1 && setting("Dithering") != 0);
    setActive(GrapGun, setting("Gun") == 1);

    Tavik_Helper::MonseSet(true, false);
    // `d` is the day that just ended, while `DayCount` already names the new one, which the title
    // needs. After day 3, `d` is 3 and `DayCount` is 4, so the day 4 blood appears and title entry
    // 3 plays.
    const int d = DayCount;
    DayCount = d + 1;
    if (d == 3) setActive(Day4Blood, true);
    // The capture on day 5 ends the run: the count becomes 6 and the routine leaves before any
    // wake-up. The black screen raised by ResetDate is removed so that it does not cover what
    // follows.
    if (d == 5) {
        if (hh::game::IngameTimer* timer = IngameTimer.get()) timer->Over();
        CantPause = true;
        showMiniMap(false);
        setActive(BlackScreen, false);
        if (hh::game::GameOver* film = GameOver.get()) film->StartGameOver = true;
        co_return;
    }

    // spawnPlayerRagdoll gives its copy this name. Captures that leave no body simply find nothing
    // here.
    if (GameObject* ragdoll = scene().Find("PlayerRagdoll")) scene().Destroy(ragdoll);
    // Captures on foot by the main hunter or Vovuvad have already switched the player off, but
    // those in a bed have not; the wake-up rig takes over from here in either case.
    setActive(Player, false);
    SpeedUp = setting("SpeedUp") == 1;
    applyTimeScale();
    setActive(PlayerOnBed, true);
    playDayTitle("Show");
    playDayJingle();
    co_await Seconds(4);

    playDayTitle("Close");
    playOnChild(PlayerOnBed.get(), "PlayerCamInBed", "PlayerInBed3");
    playOnChild(BlackScreen.get(), "BlackScreen_Image", "Close");
    co_await Seconds(11);

    setActive(PlayerOnBed, false);
    setActive(Player, true);
    SpeedUp = false;
    applyTimeScale();
    setActive(InteractionUIParent, true);
    // ResetEnmeyDate switched this group off, so it stays away during the 15 s of game time of the
    // wake-up.
    setActive(ALLEnemy, true);
    // Releases the lock that PlayerData set at the capture; without this the view would stay
    // locked into the new day.
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->CameraLock = false;
    Tavik_Helper::MonseSet(false, false);
}

// The lighter is lost with every capture; the next day puts it back into the house.
void GameControll::resetLighter() {
    if (hh::game::ItemsManager* items = ItemManager.get()) {
        setActive(items->LighterShootText, false);
        setActive(items->LighterOnHnad, false);
        items->HaveLighter = false;
    }
    if (hh::game::PickUp* pick = PickUp.get()) pick->LightOn = true;
}

// Called for day 1 and again by every reset, so it sets both on and off states from the settings
// and does not rely on what was active before.
void GameControll::SpawnEnemy() {
    setActive(All_EvilRat, setting("Rat") == 1);
    if (hh::game::AI_Skeleton* skeleton = AI_Skeleton.get()) skeleton->setEnabled(true);
    if (Tavik_Helper::GetVethraType() == 2) {
        setActive(Vethra, false);
        setActive(RemakeVethra, false);
    } else {
        // A stored 0 brings the main hunter, 1 her Remake, and any other value neither, so the two
        // are never switched on together here.
        const bool remake = setting("RemakeVethra") == 1;
        setActive(Vethra, setting("RemakeVethra") == 0);
        setActive(RemakeVethra, remake);
    }
    setActive(Vovuvad, Tavik_Helper::GetVovuvadType() != 2);
}

void GameControll::playDayTitle(const char* clip) {
    // Days count from 1 and titles from 0.
    PlayClip(at(AllDayText, DayCount - 1), clip);
}

// `childPath` is looked up from the parent's transform; a missing parent or child skips the clip.
void GameControll::playOnChild(GameObject* parent, const char* childPath, const char* clip) {
    if (!parent) return;
    if (Transform* child = parent->transform().Find(childPath)) PlayClip(&child->gameObject(), clip);
}

void GameControll::playDayJingle() {
    GameObject* speaker = MusicControll.get();
    AudioSource* source = speaker ? speaker->GetComponent<AudioSource>() : nullptr;
    hh::game::AudioManager* clips = AudioManager.get();
    // Speaker, source and clip must all be present, otherwise the title appears without its
    // jingle.
    if (source && clips && clips->DayShow) source->PlayOneShot(clips->DayShow);
}

// Null when the list has fewer than two cameras, so callers test the result.
Camera* GameControll::ownView() const { return at(AllPlayerCamera, 1); }

// ---- pause and scenes ----

void GameControll::pause() {
    releaseAssets();
    if (Joystick* stick = Joystick::Find(scene(), "Movement"))
        if (GameObject* base = stick->base()) base->SetActive(false);
    if (Component* pm = PlayerManager.get()) pm->setEnabled(false);
    setActive(Option, true);
    setActive(OptionButton, false);
    Tavik_Helper::MonseSet(false, true);
    // Has to be set before applyTimeScale, which reads it to choose 0.
    paused = true;
    applyTimeScale();
}

// Reverses the panel, button, player manager and time scale changes of pause. The flag is cleared
// before the scale is applied, since the scale is computed from it.
void GameControll::Continue() {
    Tavik_Helper::MonseSet(true, false);
    paused = false;
    setActive(Option, false);
    setActive(OptionButton, true);
    if (Component* pm = PlayerManager.get()) pm->setEnabled(true);
    applyTimeScale();
}

Routine GameControll::LoadScene() {
    operation = SceneManager::LoadSceneAsync("Menu");
    // Keeps the loaded menu from replacing the running game until LoadMenu allows it.
    if (operation) operation->allowSceneActivation = false;
    co_return;
}

// With a background load under way, this only lets it activate; otherwise the menu is loaded
// directly.
void GameControll::LoadMenu() {
    if (operation)
        operation->allowSceneActivation = true;
    else
        SceneManager::LoadScene("Menu");
}

void GameControll::ReStart() {
    SceneManager::LoadScene("Game");
}

// Call this before raising a capture flag: captureStep turns the view to these references in the
// frame it sees the flag. They stay in place afterwards, so SpawnEnemy switches the same object on
// later days.
void GameControll::SetVethraData(Ref<GameObject> vethra, Ref<GameObject> eyes) {
    Vethra = vethra;
    VethraEyes = eyes;
}

// Besides the view, this reference decides where the ragdoll falls from whenever `LookatVethra` is
// not set.
void GameControll::SetVovuvadData(Ref<GameObject> vovuvad, Ref<GameObject> eyes) {
    Vovuvad = vovuvad;
    VovuvadEyes = eyes;
}

}  // namespace hh::game
