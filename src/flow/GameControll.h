// The game scene's controller and the shared state of a run: it applies
// every stored setting when the scene starts (SetGameData), runs the day
// cycle (day 1's wake-up in bed, then one day per capture up to the fifth),
// pauses through the on-screen "Option" button, sets the time scale (0
// paused, 8 during sped-up wake-ups, else 1), switches hunters and creatures
// on for each day and keeps the menu scene loading in the background.
//
// After its per-frame step it watches the capture flags: the first one
// raised runs the caught sequence (the view held on the catcher's eyes, the
// player disarmed, the capture's own routine, the fade) and the reset of the
// house, which starts the next day (GameControllCaught.cpp).
//
// Almost every component of the game scene reads or writes its fields.
// After the fifth day the game-over film takes over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class Animation;
class AudioSource;
class Camera;
class CameraShaker;
class Material;
class RetroStylizer;
class Text;
class TextMesh;
struct StylizerPalette;
}  // namespace hh

namespace hh::game {

class AI_Baby;
class AI_NosMonster;
class AI_Skeleton;
class AI_littleSanta;
class AudioManager;
class GameOver;
class StartBoatTrigger;
class IngameTimer;
class ItemsManager;
class ItemsSpawnManager;
class PickUp;
class KeyControll;
class PlayerManager;
class TriggerSkjutplattor;

class GameControll : public Component {
    HH_COMPONENT(GameControll)
public:
    /// Seconds of game time from day 1's start to the player's control: 2 + 4 + 11.
    static constexpr float kDay1WakeUp = 17;
    /// Time scale of the sped-up wake-ups.
    static constexpr float kSpeedUpScale = 8;

    // ---- scene references ----
    std::vector<Ref<GameObject>> NormalWater;
    std::vector<Ref<GameObject>> SecondWater;
    /// The on-screen pause button (the interface object "Option").
    Ref<GameObject> OptionButton;
    /// The pause panel.
    Ref<GameObject> Option;
    Ref<GameObject> Vethra;
    Ref<GameObject> RemakeVethra;
    Ref<GameObject> Vovuvad;
    Ref<GameObject> VethraEyes;
    Ref<GameObject> RemakeVethraEye;
    Ref<GameObject> VovuvadEyes;
    std::vector<Ref<GameObject>> All_Light;
    /// World labels and their texts per language (lists as long as the labels).
    std::vector<Ref<hh::TextMesh>> Text;
    std::vector<std::string> All_Eng, All_CH, All_JP;
    /// Interface labels and their texts per language.
    std::vector<Ref<hh::Text>> Text2;
    std::vector<std::string> All_Eng2, All_CH2, All_JP2;
    /// Font slots per language (0 English, 1 Chinese, 2 Japanese) for each kind of label.
    std::vector<int> fonts{0, 1, 2};
    std::vector<int> fonts2{0, 1, 2};
    Ref<GameObject> GrapGun;
    Ref<GameObject> All_EvilRat;
    /// The nosferatu monster: the day's reset puts it back.
    Ref<hh::game::AI_NosMonster> NosMonster;
    Ref<hh::game::IngameTimer> IngameTimer;
    Ref<hh::game::KeyControll> KeyControll;
    std::vector<Ref<GameObject>> MiniMap;
    Ref<GameObject> VovuvadReStartPos;
    Ref<hh::game::ItemsSpawnManager> ItemsSpawnManager;
    Ref<hh::game::GameOver> GameOver;
    /// The skeleton's component: switched on with the other creatures each day.
    Ref<hh::game::AI_Skeleton> AI_Skeleton;
    Ref<hh::game::StartBoatTrigger> StartBoatTrigger;
    /// The little santa's component: held off until its present is opened.
    Ref<hh::game::AI_littleSanta> AI_LittleSanta;
    Ref<hh::game::AI_Baby> AI_Baby;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::ItemsManager> ItemManager;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::TriggerSkjutplattor> TriggerSkjutplattor;
    /// One stylizer per camera: 0 and 1 belong to the player's cameras.
    std::vector<Ref<RetroStylizer>> Stylizer;
    /// The player's cameras; entry 1 is the player's own view.
    std::vector<Ref<Camera>> AllPlayerCamera;
    /// Stylizer palettes for dithering types 1, 2, 3 and any other.
    std::vector<std::shared_ptr<const StylizerPalette>> _Palette;
    /// Per theme (0 Default, 1 Christmas, 2 Halloween, 3 Nightmare).
    std::vector<AudioClipRef> All_HutingMusic;
    std::vector<AudioClipRef> All_BGM;
    Ref<AudioSource> HutingMusic;
    Ref<AudioSource> BGM_Holder;
    Ref<AudioSource> BGM_Ingame;
    Ref<GameObject> Christmas;
    Ref<GameObject> Halloween;
    /// The frame counter.
    Ref<GameObject> FPS;
    std::vector<std::shared_ptr<Material>> All_SkyBox;
    Ref<GameObject> BabyEye;
    Ref<GameObject> BabyBlood;
    Ref<GameObject> ItemResetPos;
    Ref<GameObject> ItemResetOutWorldPos;
    Ref<GameObject> Monster;
    Ref<GameObject> MonsterPos;
    Ref<GameObject> MonsterPlayerPos;
    Ref<CameraShaker> CameraShake;
    Ref<GameObject> HearObj;
    Ref<GameObject> InteractionUI;
    /// The parent of every play control.
    Ref<GameObject> InteractionUIParent;
    /// The lying places: each carries a BedHide.
    std::vector<Ref<GameObject>> All_Hide;
    Ref<GameObject> Player;
    /// The wake-up rig: its child "PlayerCamInBed" plays "PlayerInBed" and "PlayerInBed3".
    Ref<GameObject> PlayerOnBed;
    /// The full-screen fade: its child "BlackScreen_Image" plays "Show" and "Close".
    Ref<GameObject> BlackScreen;
    /// The titles of days 1 to 5, each with the clips "Show" and "Close".
    std::vector<Ref<GameObject>> AllDayText;
    /// The source the day jingle plays on.
    Ref<GameObject> MusicControll;
    Ref<GameObject> Bloom;
    Ref<GameObject> PlayerRagdoll;
    Ref<GameObject> PlayerResetPos;
    std::vector<Ref<GameObject>> AllDoor;
    Ref<GameObject> Day4Blood;
    Ref<GameObject> ALLEnemy;

    // ---- state ----
    bool CantPause = false;
    bool OnCellar = false, OnFloor1 = false, OnFloor2 = false, OnFloor3 = false;
    bool paused = false;
    bool DitherOn = false;
    /// 1 to 5; 6 after the capture that ends the game.
    int DayCount = 0;
    int Festival = 0;
    bool LookatVethra = false, LookatVethrabed = false, LookatVovuvad = false, LookatVovuvadbed = false;
    bool LookatRemakeVethra = false, LookatRemakeVethraBed = false, LookatMonster = false, LookatNos = false;
    bool PlayedSound = false, playerDie = false;
    bool SpeedUp = false;
    /// Where the explosion, trap or shot that last killed the player was. [Units: m]
    Vector3 ExploerObj;
    /// The menu scene loading in the background; null when it could not start.
    std::shared_ptr<AsyncOperation> operation;
    bool Mirror = false;
    int Fov = 0;
    /// The field of view of `Fov`. [Units: degrees]
    int FovNum = 60;
    int Outline = 0;
    bool Stylizer1 = false;

    // ---- lifecycle ----
    void Start() override;
    void Update() override;

    // ---- settings ----
    void SetGameData();
    void FPS_Limited();
    void SetBGMVolume();
    void SetFestival(int Num);
    void SetFPS(int Num);
    int GetFovNum();
    void Dithering(Ref<RetroStylizer> stylizer, int Num);
    void Pixelation(Ref<RetroStylizer> stylizer, int Num);

    // ---- the day cycle ----
    Routine StartDay1();
    Routine NextDay();
    void SpawnEnemy();

    // ---- pause and scenes ----
    /// The pause panel's "Continue".
    void Continue();
    Routine LoadScene();
    void LoadMenu();
    void ReStart();

    // ---- the catching hunter names itself and its eyes ----
    void SetVethraData(Ref<GameObject> vethra, Ref<GameObject> eyes);
    void SetVovuvadData(Ref<GameObject> vovuvad, Ref<GameObject> eyes);

    // ---- the caught sequence and the reset of the house ----
    /// On foot, by the main hunter (`isVethra`) or Vovuvad: the flash and the ragdoll after 0.8 s, the fade 5 s later.
    Routine FaceEnemy(bool isVethra, Ref<GameObject> Enemy);
    /// Found in a bed: the fade after 1.2 s (the main hunter) or 1.9 s (Vovuvad).
    Routine FaceEnemyBed();
    Routine FaceRemakeVethra();
    /// The view narrows to 30 degrees; her blow 3.1 s later, the fade 1.5 s after it.
    Routine FaceRemakeVethraBed();
    Routine FaceMonster();
    Routine FaceNosEnemy();
    /// Killed by a blast, the electric floor, the torture tub or a shot: the ragdoll is thrown
    /// away from `ExploerObj`.
    Routine PlayerDie();
    /// The full-screen flash of a capture on foot.
    Routine BloomShow();
    /// The fade to black, then the player, hiding places, doors, hunters and creatures are put back and
    /// the next day starts.
    Routine ResetDate();
    /// Disarms the player: tips cleared, the grappling gun and the play controls hidden, view and
    /// pointer locked, the item in hand dropped.
    void PlayerData();
    void ResetDoors();
    void ResetEnmeyDate();

private:
    void captureStep();
    void faceHunter(GameObject* eyes, GameObject* hunter);
    /// Stops the player's camera-shake clip; returns its clip player, or null.
    Animation* stopShakeClip();
    void lockView();
    void clearTips();
    void dropHeldItem();
    void resetLighter();
    AudioClipRef sound(AudioClipRef hh::game::AudioManager::*which) const;
    GameObject* spawnPlayerRagdoll();
    void applyTimeScale() const;
    void applyLanguage();
    void showMiniMap(bool on);
    void pause();
    void playDayTitle(const char* clip);
    void playOnChild(GameObject* parent, const char* childPath, const char* clip);
    void playDayJingle();
    Camera* ownView() const;
};

}  // namespace hh::game
