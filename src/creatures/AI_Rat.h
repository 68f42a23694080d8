// The evil rat, in the house when "Rat" is 1. It scurries between its
// wander points, runs at a player it sees, and on touching them snatches the
// item in their hand (or, hands empty, only shakes them), squeals so that
// Vethra comes, and flees to a storey the player is not on. It also carries
// off items lying loose in the house. A closed door in its way it slips
// under; near its flight point it drops what it carries, where the player
// can find it again. Shot, blown up or struck by a dart it dies, drops what
// it carries and stays dead.
//
// Its sight is written by its eye (`All_CamSeePlayer`, `isRat`); `Die` by the
// weapons (through `Killed`). Every frame while alive: speed, the distance to
// its goal, standing or running, then where it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class Animation;
class CameraShaker;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class GameControll;
class ItemsManager;
class PickUp;
class PlayerManager;

class AI_Rat : public Component {
    HH_COMPONENT(AI_Rat)
public:
    /// Top speeds: scurrying about, and running at the player or away. [Units: m/s]
    static constexpr float kWalkSpeed = 3, kRunSpeed = 9;
    /// Within this distance of its goal it drops what it carries and calms down. [Units: m]
    static constexpr float kDropReach = 4;
    /// Standing this long sends it to another wander point. [Units: s]
    static constexpr float kSearchWait = 5;
    /// A goal more than this far above or below lies on another storey. [Units: m]
    static constexpr float kOtherStorey = 1.5f;
    /// Fleeing, it comes no nearer its flight point than this for kSlipTime before it slips
    /// under the door in its way. [Units: m, s]
    static constexpr float kProgress = 0.2f, kSlipTime = 1;
    /// The shake of a touch: magnitude, roughness, fade-in and fade-out (s).
    static constexpr float kShake[4] = {8, 8, 0.5f, 0.5f};

    // ---- scene references ----
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Where a carried item is let go, at its mouth.
    Ref<GameObject> DropPos;
    /// One carried-item model per item number, shown in its mouth.
    std::vector<Ref<GameObject>> All_RatObj;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<CameraShaker> Shake;
    std::vector<Ref<GameObject>> AllSearchPos;
    /// Flight points on the first floor, the ground floor and in the cellar.
    std::vector<Ref<GameObject>> AllFloor2Pos, AllFloor1Pos, AllCellarPos;
    Ref<NavMeshAgent> AI;
    Ref<GameObject> PlayerLastPos;

    // ---- state ----
    bool isMoving = false;
    float SearchTime = 0;
    /// Fleeing.
    bool Afraid = false;
    /// The carried item's number (valid while `HaveItem`).
    int ItemID = 0;
    bool HaveItem = false;
    bool SeePlayer = false, FollowPlayer = false;
    float DistanceForTarget = 100;
    bool Die = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// A new wander point; forgets the player.
    void NextNavPos();
    /// Runs to a storey the player is not on.
    void Flee();
    /// Lets go of what it carries at `DropPos`, out of reach of its own mouth.
    void DropItem();
    /// The weapons' kill: dead, its box collider and agent off, `clip` ("Die" or "Die2") plays.
    void Killed(const std::string& clip);

    /// The current goal.
    Vector3 Goal() const { return Pos; }

    /// The messages of a theft and of a pick-up from the floor, by "Lan"; "" for another language.
    static std::string StoleText(int lan, const std::string& item);
    static std::string PickUpText(int lan, const std::string& item);

private:
    Vector3 Pos;
    Ref<Animation> AnimaControll;
    Ref<GameObject> Player;
    bool dropped_ = false;
    /// The nearest its flight has come to the flight point, and how long since it came nearer.
    float closest_ = 0, stuckTime_ = 0;

    void slipWhenStuck(NavMeshAgent* agent);
    float distanceToGoal() const;
    void touchPlayer();
    void stealFromHand();
    void pickUpLoose(GameObject& item);
    void carry(int id);
    void showMessage(bool stolen);
    void crossFade(const char* clip);
    bool playerDead() const;
};

}  // namespace hh::game
