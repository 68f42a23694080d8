// The nosferatu monster of the attic. It walks between its search points,
// roars when it first sees the player (standing, turned to them), then runs
// at them, and eats a player who comes within 4 m while it sees them: it
// takes its place in front of the player's face and the caught sequence
// ends the day. It gives up 8 s after losing sight and stands looking until
// 12 s after the last sight. A shotgun shell (`GetHurt`, `HurtType`) stops
// it for its hit reaction.
//
// The roar and the hit reaction last as long as their animator states take
// to play through once; then the monster goes on with the chase. The day
// reset puts it back at its restart point with every state cleared, a meal
// included.
//
// Its sight is written by its eye (`All_CamSeePlayer`, `IsMonster`). Every
// frame: HutingPlayer (eat, turn, chase bookkeeping, movement, animation).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class Animator;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {

class GameControll;
class PlayerManager;
class Tavik_Helper;

/// The monster's animator has one state named exactly like each member.
enum class NosStata { Idle = 0, Walk = 1, Run = 2, BitePlayer = 3, Dead = 4, Roar = 5, GetHit1 = 6, GetHit2 = 7 };

class AI_NosMonster : public Component {
    HH_COMPONENT(AI_NosMonster)
public:
    /// A seen player this close is eaten. [Units: m]
    static constexpr float kEatDistance = 4;
    /// A chase without sight runs this long, then it stands and looks. [Units: s]
    static constexpr float kLoseChase = 8, kLoseLook = 12;
    /// Standing this long sends it to another search point. [Units: s]
    static constexpr float kSearchWait = 8;
    /// How fast it turns to the player while roaring. [Units: rad/s]
    static constexpr float kRoarTurn = 40;
    /// How long a roar or a hit reaction lasts when its animator state has no clip. [Units: s]
    static constexpr float kStateFallback = 1.5f;

    // ---- scene references ----
    Ref<GameObject> ReStartPos;
    /// Where it stands, and what it faces, while it eats the player.
    Ref<GameObject> NosLookat, NosPos;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<GameObject> PlayerLastPos;
    std::vector<Ref<GameObject>> All_SearchPos;
    AudioClipRef Roar, GetHurtS;

    // ---- state ----
    /// The animator state last chosen.
    NosStata CurrentStata = NosStata::Idle;
    bool FollowPlayer = false, SeePlayer = false, isRoar = false, GetHurt = false, HearObj = false;
    /// Which hit reaction a shot shows: 0 GetHit1, 1 GetHit2.
    int HurtType = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// One frame: eat, turn, chase bookkeeping, movement, animation.
    void HutingPlayer();
    /// Cross-fades the animator to `num` (nothing when it is already there); entering Roar roars.
    void SwitchAnima(NosStata num);
    /// Back to the restart point, wandering, with every chase, roar, hurt and meal cleared.
    void ResetAllDate();
    /// A random search point becomes the goal at once.
    void NextNavPos();

    bool Eating() const { return EatPlayer; }
    float Distance() const { return DistanceForPlayer; }

private:
    float DistanceForPlayer = 100;
    bool EatPlayer = false, lostTarget = false, NoSeeWhenHuting = false;
    float NoSeeWhenHutingTime = 0, SearchTime = 0, WalkSpeed = 1.3f, RunSpeed = 3.5f;
    Ref<NavMeshAgent> AI;
    Ref<hh::Animator> Animator;
    Ref<GameObject> Player;
    Vector3 TargerPos;
    std::vector<std::string> AnimaName;
    /// Time spent in the current animator state. [Units: s of game time]
    float StateTime = 0;

    void eat();
    void turnToPlayer(float dt);
    void chaseBookkeeping(float dt);
    void move();
    void chooseAnimation(float dt);
    /// Roar and hurt end once their state has played through.
    void endPlayedStates();
    float stateLength(NosStata s) const;
    bool playerDead() const;
};

}  // namespace hh::game
