// The baby: a crawling creature of the backyard and the ground floor. She
// crawls between her search points, follows a player who comes into her eye
// volume (the game controller's `BabyEye`, a TriggerObjByPlayer), bites a
// player within 2.5 m (he falls and drops what he holds) and calls Vethra to
// the bite, gives up 5 s after losing sight, opens the backyard door and no
// other, rings the backyard bell when she chose its point, and eats the meat
// laid on her plate for 7 s, after which her eye comes back.
//
// A player holding meat is never bitten: she follows and stops 2.5 m off.
// Shot, blown up or struck by a dart she dies for the rest of the run; her
// mother (and Vovuvad) fly into a rage if they are in the house then, and the
// escapes know it (`EscapeManager.BabyDie`).
//
// Every frame while alive: bite, door, movement, chase, in this order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class AudioSource;
class BoxCollider;
class HeadLookController;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class AudioManager;
class EscapeManager;
class GameControll;
class ItemsManager;
class PlayerManager;
class Tavik_Helper;

class AI_Baby : public Component {
    HH_COMPONENT(AI_Baby)
public:
    /// Within this distance a seen player is bitten; a player holding meat is followed to it. [Units: m]
    static constexpr float kBiteDistance = 2.5f;
    /// She stops this far from her target when nobody holds meat out to her. [Units: m]
    static constexpr float kStopDistance = 1;
    /// The door ray's length. [Units: m]
    static constexpr float kDoorRay = 1.2f;
    /// In front of the backyard door this long, she opens it. [Units: s]
    static constexpr float kOpenDoorTime = 1.3f;
    /// Within this distance of her target she is there: she rings the bell, she eats. [Units: m]
    static constexpr float kArrive = 1.5f;
    /// Standing this long at a point sends her on. [Units: s]
    static constexpr float kSearchWait = 10;
    /// A chase without sight runs this long. [Units: s]
    static constexpr float kLoseChase = 5;
    /// The meat on her plate lasts this long. [Units: s]
    static constexpr float kEatTime = 7;
    /// Crawling, chasing and opening speeds. [Units: m/s]
    static constexpr float kStartSpeed = 1.5f, kSearchSpeed = 3, kChaseSpeed = 3.5f;
    /// Entries of `AllSearchPos`: the bell's spot and the plate.
    static constexpr int kBellIndex = 2, kPlateIndex = 5;
    /// The only door she opens.
    static constexpr const char* kBackyardDoor = "BackyardBurDoor_Close";

    // ---- scene references ----
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<NavMeshAgent> AI;
    Ref<Animation> Ani;
    /// Her breath, gone when she dies.
    Ref<GameObject> Breth;
    /// Shown when she dies.
    Ref<GameObject> OssyneHead;
    Ref<GameObject> EatSounds;
    /// The meat lying on her plate ("MeatOnPlateBaby").
    Ref<GameObject> MeatOnPlate;
    /// The plate "BackyardPlate": its box takes the player's meat.
    Ref<BoxCollider> PlateCollier;
    /// The backyard bell "BackyardClock" with its clip "backyardClock".
    Ref<Animation> Bell;
    Ref<GameObject> DoorRay;
    Ref<GameObject> Player;
    /// Turns her head to the player while enabled.
    Ref<HeadLookController> HeadLook;
    std::vector<Ref<GameObject>> AllSearchPos;

    // ---- state ----
    /// [Units: m]
    float DistanceForPlayer = 100, DistanceForTarget = 0;
    /// [Units: s]
    float OpenDoorTime = 0, SearchTime = 0, NoSeeWhenHutingTime = 0, EatTime = 0;
    bool NoSeeWhenHuting = false;
    /// Has just bitten.
    bool HitPlayer = false;
    bool lostTarget = false, FollowPlayer = false, SeePlayer = false, SeeDoor = false, Stuning = false;
    bool Die = false;
    /// She chose the bell's point and will ring it there.
    bool GonatoRingBell = false;
    Vector3 Target;

    // ---- lifecycle ----
    void Start() override;
    void Update() override;

    // ---- behaviour ----
    void NextSearchPos();
    void BitePlayer();
    void DoorOpen();
    void Movement();
    void HutingPlayer();
    /// The player laid meat on her plate: she forgets him and crawls to it.
    void GoToPlate();
    void DieByGun();
    void DieByArrow();
    void ResetDoorRay();

private:
    void die(const char* clip);
    bool playerHoldsMeat() const;
    bool meatOnPlate() const;
    bool standing() const;
    void headLook(bool on);
    void eat(float dt);
    void playVoice();
};

}  // namespace hh::game
