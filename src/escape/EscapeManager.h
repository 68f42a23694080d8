// The three ways out of the house and what each still needs: one flag per
// requirement of the main door, the boat and the helicopter (the interaction
// component sets them as items are used on the house), the planks pried off
// the main door and whether the extra screw still blocks the hand wheel.
//
// Once a route is complete its start runs the escape: the door fades out and
// loads the "End" scene 5 s later, the boat leaves on its clip (the clip's
// events finish the run), the helicopter lifts off, or, without the manual
// read, crashes and puts the player back in the house. Escapes at Hard and
// above write the menu's rewards through the settings store.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh::game {

class BedHide;
class GameControll;
class IngameTimer;
class PickUp;
class PlayerManager;

/// Indices into `EscapeManager::Door`.
enum class Door_Way { DoorHand = 0, PadLock = 1, Electric = 2, Planka = 3, IronDoor = 4 };
/// Indices into `EscapeManager::Boat`.
enum class Boat_Way { SparkPlug = 0, PadLock = 1, Gas = 2, BoatWheel = 3 };
/// Indices into `EscapeManager::Helicopter`.
enum class Helicopter_Way { Gas = 0, DuctTape = 1 };

class EscapeManager : public Component {
    HH_COMPONENT(EscapeManager)
public:
    /// Seconds from the door's handle to the "End" scene.
    static constexpr float kDoorEndWait = 5;

    /// The baby has died; the baby writes it every frame while dead.
    bool BabyDie = false;
    Ref<hh::game::IngameTimer> IngameTimer;
    /// The wreck, shown once the helicopter has crashed.
    Ref<GameObject> HeliCrashObj;
    std::vector<Ref<GameObject>> All_Weapon_Vovuvad, All_Weapon_Vethra;
    Ref<hh::game::GameControll> GameControll;
    Ref<GameObject> EndText;
    /// The engine sound of the crash, in place of the flight's.
    AudioClipRef HeliCrashAudio;
    /// The helicopter seat: it puts the player out after the crash.
    Ref<hh::game::BedHide> BedHide;
    Ref<GameObject> HelicopterParent;
    /// The engine sound object (one sound source).
    Ref<GameObject> HelicopterEnd;
    Ref<GameObject> BoatEscapeMusic;
    /// The seated figure in the boat; its parent carries "BoatGo".
    Ref<GameObject> PlayerInBoat;
    std::vector<Ref<GameObject>> All_Vethra, All_Vovuvad;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Holds the child "Unlock", the door's opening sound.
    Ref<GameObject> DoorSounds;
    /// Controls and prompts hidden during an escape.
    std::vector<Ref<GameObject>> DisableObj;
    /// The fade: child "BlackScreen_Image" with "Show" and "Close".
    Ref<GameObject> BlackScreen;
    Ref<hh::game::PickUp> PickUp;

    std::vector<bool> Door = std::vector<bool>(5, false);
    std::vector<bool> Boat = std::vector<bool>(4, false);
    std::vector<bool> Helicopter = std::vector<bool>(2, false);
    /// Planks pried off the main door; the door's plank entry is set at 2.
    int DoorPlanka = 0;
    /// The extra screw lock blocks the main door's hand wheel.
    bool ExtraScrewLock = false;
    /// An escape (door, boat or flight) is under way; it stays set.
    bool Escape = false;
    bool IsBoat = false;
    bool IsHeliCrash = false;

    void SetDoor(Door_Way w) { set(Door, int(w)); }
    void SetBoat(Boat_Way w) { set(Boat, int(w)); }
    void SetHelicopter(Helicopter_Way w) { set(Helicopter, int(w)); }

    bool DoorComplete() const;
    bool BoatComplete() const;
    bool HelicopterComplete() const;

    /// The handle of the main door: out when every lock is undone, else the refusal.
    void DoorEs();
    /// The boat leaves (its start button has checked the route and the key).
    void BoatEs();
    /// The flight, with the manual read.
    Routine HeliEs();
    /// The crash, without it: the player is put back in the house.
    Routine HeliCrash();
    /// The hunters' figures and weapons of the boat's end view.
    void EnemyEndSet();
    /// Fade, closing text, then the menu; run by the flight's clip.
    Routine ShowEnd();
    Routine LoadDoorEnd();
    void UnlockFeature();

    void Update() override;

private:
    static void set(std::vector<bool>& list, int i) {
        if (i >= 0 && i < int(list.size())) list[size_t(i)] = true;
    }
    void fade(const char* clip);
    void refuse();
    void hideControls(bool hide);
    void startEngine();
};

}  // namespace hh::game
