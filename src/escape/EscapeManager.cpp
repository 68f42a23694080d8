/*
 * Runs the ways out by door, boat and helicopter, and a helicopter flight that crashes and hands
 * the controls back. Each of the three escapes first lets UnlockFeature store what has been
 * earned, then informs the timer, sets Escape, hides the controls and plays its clips. The crash
 * leaves Escape alone and sets IsHeliCrash, which counts when UnlockFeature runs later. The longer
 * sequences are coroutines that set their flags before the first wait, since the game goes on
 * meanwhile.
 */
#include "escape/EscapeManager.h"

#include "escape/EscapeLinks.h"
#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/IngameTimer.h"
#include "flow/Tavik_Helper.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/RetroStylizer.h"
#include "platform/store/SettingsStore.h"
#include "player/BedHide.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(EscapeManager) {
    HH_FIELD(BabyDie);
    HH_FIELD(IngameTimer);
    HH_FIELD(HeliCrashObj);
    HH_FIELD(All_Weapon_Vovuvad);
    HH_FIELD(All_Weapon_Vethra);
    HH_FIELD(GameControll);
    HH_FIELD(EndText);
    HH_FIELD(HeliCrashAudio);
    HH_FIELD(BedHide);
    HH_FIELD(HelicopterParent);
    HH_FIELD(HelicopterEnd);
    HH_FIELD(BoatEscapeMusic);
    HH_FIELD(PlayerInBoat);
    HH_FIELD(All_Vethra);
    HH_FIELD(All_Vovuvad);
    HH_FIELD(PlayerManager);
    HH_FIELD(DoorSounds);
    HH_FIELD(DisableObj);
    HH_FIELD(BlackScreen);
    HH_FIELD(PickUp);
    HH_FIELD(Door);
    HH_FIELD(Boat);
    HH_FIELD(Helicopter);
    HH_FIELD(DoorPlanka);
    HH_FIELD(ExtraScrewLock);
    HH_FIELD(Escape);
    HH_FIELD(IsBoat);
    HH_FIELD(IsHeliCrash);
    HH_OP(DoorEs);
    HH_OP(BoatEs);
    HH_OP(HeliEs);
    HH_OP(HeliCrash);
    HH_OP(EnemyEndSet);
    HH_OP(ShowEnd);
    HH_OP(UnlockFeature);
}

namespace {
constexpr int kNone = 2, kVethraDynamite = 1, kVovuvadShotgun = 1;
constexpr float kFadeSpeed = 2;
constexpr float kEngineRunUp = 10, kCrashToFade = 13, kFadeStep = 2;
}  // namespace

bool EscapeManager::DoorComplete() const { return Tavik_Helper::IfBoolActiveOnArray(Door, true); }
bool EscapeManager::BoatComplete() const { return Tavik_Helper::IfBoolActiveOnArray(Boat, true); }
bool EscapeManager::HelicopterComplete() const { return Tavik_Helper::IfBoolActiveOnArray(Helicopter, true); }

void EscapeManager::Update() {
    // The boat's end cameras keep the dithering of the player's own.
    if (!IsBoat) return;
    if (hh::game::GameControll* gc = GameControll.get())
        for (size_t i = 2; i <= 4 && i < gc->Stylizer.size(); ++i)
            if (RetroStylizer* s = gc->Stylizer[i].get()) s->dither = gc->DitherOn;
}

// The screen is switched on before its image plays the clip. It is not switched off here: after
// "Close" the caller does that once the clip has had time to run, as HeliCrash does after 2 s.
void EscapeManager::fade(const char* clip) {
    SetActive(BlackScreen, true);
    Play(Child(BlackScreen.get(), "BlackScreen_Image"), clip, kFadeSpeed);
}

void EscapeManager::hideControls(bool hide) { Tavik_Helper::ArraySetActive(DisableObj, !hide); }

void EscapeManager::refuse() {
    if (hh::game::PickUp* p = PickUp.get()) p->TextTipShow("I can not escape now");
}

// Until the door is complete this only shows a message and changes nothing, so it can be tried
// again. Past that test Escape is set, which turns further calls away and keeps the scene load
// from being started twice.
void EscapeManager::DoorEs() {
    if (Escape) return;  // the door is already opening
    if (!DoorComplete()) {
        const std::string text =
            ByLanguage(Settings::GetInt("Lan"), "I can not escape now", "我还不能离开", "私は今逃げられない");
        if (hh::game::PickUp* p = PickUp.get(); p && !text.empty()) p->TextTipShow(text);
        return;
    }
    UnlockFeature();
    if (hh::game::IngameTimer* t = IngameTimer.get()) t->EscapeNow();
    Escape = true;
    if (GameObject* unlock = Child(DoorSounds.get(), "Unlock")) unlock->SetActive(true);
    hideControls(true);
    fade("Show");
    StartCoroutine(LoadDoorEnd());
}

// The wait leaves time for the unlock sound and the fade that DoorEs has just started, before the
// scene changes.
Routine EscapeManager::LoadDoorEnd() {
    co_await Seconds(kDoorEndWait);
    SceneManager::LoadScene("End");
}

// Neither BoatComplete nor Escape is tested here, so the caller decides when the boat may leave.
void EscapeManager::BoatEs() {
    UnlockFeature();
    if (hh::game::IngameTimer* t = IngameTimer.get()) t->EscapeNow();
    IsBoat = true;
    SetActive(BoatEscapeMusic, true);
    EnemyEndSet();
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->gameObject().SetActive(false);
    SetActive(PlayerInBoat, true);
    Escape = true;
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->setEnabled(false);
    hideControls(true);
    if (GameObject* seat = PlayerInBoat.get())
        if (Transform* boat = seat->transform().parent()) Play(&boat->gameObject(), "BoatGo");
}

void EscapeManager::EnemyEndSet() {
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->setEnabled(false);
    const int vethra = Tavik_Helper::GetVethraType();
    const int vovuvad = Tavik_Helper::GetVovuvadType();
    for (size_t i = 0; i < All_Weapon_Vethra.size(); ++i) {
        // Weapons are set both ways, on or off by type, while the hunters below are only switched
        // on: with type 2 a hunter's objects stay as they were.
        SetActive(All_Weapon_Vethra[i], vethra == kVethraDynamite);
        // A shorter list of Vovuvad's weapons leaves the rest alone rather than reading past it.
        if (i < All_Weapon_Vovuvad.size()) SetActive(All_Weapon_Vovuvad[i], vovuvad == kVovuvadShotgun);
    }
    if (vethra != kNone) Tavik_Helper::ArraySetActive(All_Vethra, true);
    if (vovuvad != kNone) Tavik_Helper::ArraySetActive(All_Vovuvad, true);
}

// Shared by the flight and the crash. The clips sit on three levels: the rotor and the
// helicopter's shake start here, and the callers later play the path on HelicopterParent, so the
// movements add up.
void EscapeManager::startEngine() {
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->setEnabled(false);
    hideControls(true);
    GameObject* huey = Child(HelicopterParent.get(), "Helicopter_HUEY4");
    Play(huey, "helicopterShake");
    Play(Child(huey, "Rotor"), "HelicopterRotor");
}

Routine EscapeManager::HeliEs() {
    UnlockFeature();
    if (hh::game::IngameTimer* t = IngameTimer.get()) t->EscapeNow();
    SetActive(HelicopterEnd, true);
    Escape = true;
    startEngine();
    co_await Seconds(kEngineRunUp);
    Play(HelicopterParent.get(), "HelicopterFly");
}

// Counted from the start, the crash clip begins at 10 s, the fade at 23 s, the seat's Crash comes
// at 25 s, and at 27 s the controls and pausing return. Escape is not set, so DoorEs can still be
// used afterwards.
Routine EscapeManager::HeliCrash() {
    IsHeliCrash = true;
    if (hh::game::GameControll* gc = GameControll.get()) gc->CantPause = true;
    if (GameObject* engine = HelicopterEnd.get()) {
        // The clip is exchanged before the object is switched on, so a source that plays on waking
        // starts with the crash sound.
        if (AudioSource* a = engine->GetComponent<AudioSource>(); a && HeliCrashAudio) a->clip = HeliCrashAudio;
        engine->SetActive(true);
    }
    startEngine();
    co_await Seconds(kEngineRunUp);
    Play(HelicopterParent.get(), "HelicopterCrash");
    co_await Seconds(kCrashToFade);
    SetActive(BlackScreen, true);
    GameObject* huey = Child(HelicopterParent.get(), "Helicopter_HUEY4");
    Stop(huey);
    Stop(Child(huey, "Rotor"));
    fade("Show");
    co_await Seconds(kFadeStep);
    // The seat puts the player at its crash exit and closes itself for the run.
    if (hh::game::BedHide* seat = BedHide.get()) seat->Crash();
    // Done between the two fades, so the change happens behind the black screen.
    SetActive(HeliCrashObj, true);
    fade("Close");
    co_await Seconds(kFadeStep);
    hideControls(false);
    SetActive(BlackScreen, false);
    if (hh::game::GameControll* gc = GameControll.get()) gc->CantPause = false;
    const std::string text = ByLanguage(Settings::GetInt("Lan"), "I didn't learn how to use a helicopter, it broken now.",
                                        "我还没学习怎么驾驶直升机，现在它坏了.",
                                        "私はヘリコプターの使い方を学びませんでした、今壊れています");
    if (hh::game::PickUp* p = PickUp.get(); p && !text.empty()) p->TextTipShow(text);
}

Routine EscapeManager::ShowEnd() {
    fade("Show");
    co_await Seconds(kFadeStep);
    SetActive(EndText, true);
    co_await Seconds(kFadeStep);
    if (hh::game::GameControll* gc = GameControll.get())
        gc->LoadMenu();
    else
        SceneManager::LoadScene("Menu");
}

void EscapeManager::UnlockFeature() {
    // Each reward is written through at once: it stays earned if the program dies right after.
    const int diff = Settings::GetInt("Diff");
    // The rewards are separate tests. At Diff 2 only this first one can be earned, with all three
    // ways out complete; from Diff 3 the other two open as well, but they need a crash before this
    // call, which HeliCrash records in IsHeliCrash.
    if (diff > 1 && DoorComplete() && HelicopterComplete() && BoatComplete()) Settings::SetInt("UnLockGun", 1);
    if (diff > 2 && IsHeliCrash && Settings::GetInt("RSeed") == 1) Settings::SetInt("UnLockSpeed", 1);
    if (diff > 2 && IsHeliCrash && !BabyDie) Settings::SetInt("UnLockVethra", 1);
}

}  // namespace hh::game
