// The hunter fixture: a flat floor with a baked navigation mesh, a wall at
// z = 6 with five doorways and the house's doors in them (their own door
// controllers, as the house builds them), sixteen search positions (the sink
// at 14, the piano at 15), the player holding the PlayerManager flags, the
// shared game objects, and Vethra wired as the scene wires her. Frames are
// stepped by hand; the eye and the hearing are played by the tests, which set
// `SeePlayer` and `HearObj` themselves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::test {

/// The wall with the doorways runs along this z. [Units: m]
inline constexpr float kWallZ = 6;
/// The doorways' middles along x.
inline constexpr float kDoorways[] = {-8, -4, 0, 4, 8};

/// Counts physics steps, so a test knows in which frame one ran.
class StepCounter : public Component {
    HH_COMPONENT(StepCounter)
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class HunterScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    /// Where the search positions lie, south of the wall.
    static Vector3 SearchPoint(int i);

    void SetUp() override;
    void TearDown() override;

    /// Settings read when she starts; call before the first frame.
    virtual void BeforeStart() {}

    void Step();
    void Run(double seconds);
    /// Steps until `done` holds; returns the game seconds it took, or -1 after `maxSeconds`.
    double RunUntil(const std::function<bool()>& done, double maxSeconds);

    /// Puts her at `from`, sends her walking to `to` as her search target, with no errand.
    void WalkFrom(Vector3 from, Vector3 to);
    /// Holds her at `at` for good: she cannot move, so distances stay exact.
    void Pin(Vector3 at);
    /// The door in the doorway at `x` (built closed under `name`).
    GameObject* DoorAt(float x) const;
    game::MainDoorControll* DoorController(float x) const;
    /// Her clip of that name is playing (also while it fades in or out).
    bool Playing(const std::string& clip) const { return anim->IsPlaying(clip); }
    float Speed() const { return agent->velocity().magnitude(); }
    bool Stopped() const { return agent->velocity().sqrMagnitude() < 1e-10f; }
    /// Game time since the fixture started. [Units: s]
    double Now() const;

    Engine engine;
    Scene* scene = nullptr;
    game::AI_Vethra* vethra = nullptr;
    NavMeshAgent* agent = nullptr;
    Animation* anim = nullptr;
    game::PlayerManager* pm = nullptr;
    game::GameControll* gc = nullptr;
    game::HutingMusic* music = nullptr;
    StepCounter* counter = nullptr;
    GameObject* player = nullptr;
    GameObject* piano = nullptr;  // the lid "PianoLucka"
    GameObject* steam = nullptr;
    /// Doorways at x = -8, -4, 0, 4, 8 hold, in this order, these doors.
    std::vector<std::string> doorNames{"HouseDoor_Close", "DoorVind_Close", "DoorHouseSecurity", "HouseDoor_Locked",
                                       "DoorCellar_Close"};
    std::vector<GameObject*> doors;
};

}  // namespace hh::test
