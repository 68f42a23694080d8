// The creatures' fixture: a flat yard with a baked navigation mesh, the
// player (only the PlayerManager's flags and its fall routine), the shared
// game objects, and one creature of each kind wired as the scene wires it,
// each far from the others and held still until a test places it. Frames are
// stepped by hand; a test plays the eyes by setting `SeePlayer` itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "creatures/AI_Baby.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/ItemsManager.h"
#include "player/PlayerManager.h"

namespace hh::test {

/// Counts how often an operation of its object is called by a clip's event.
class EventCounter : public Component {
    HH_COMPONENT(EventCounter)
public:
    int count = 0;
    void Hit() { ++count; }
};

class CreatureScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Step() { engine.Frame(kDt); }
    void Run(double seconds);
    /// Steps, and while stepping keeps `see` true on whatever `seeing` points at.
    void RunSeeing(double seconds, bool& see);
    double RunUntil(const std::function<bool()>& done, double maxSeconds);

    /// Moves an agent's object to `at` (its agent off and on again), facing +Z.
    static void Place(Component& c, Vector3 at);
    void PlacePlayer(Vector3 at);
    float Distance(const Component& c) const;
    /// How many times a clip of that name has started on any source.
    static int Played(const std::string& clip);

    Engine engine;
    Scene* scene = nullptr;
    game::GameControll* gc = nullptr;
    game::PlayerManager* pm = nullptr;
    game::ItemsManager* items = nullptr;
    game::EscapeManager* escape = nullptr;
    game::AI_Vethra* vethra = nullptr;
    GameObject* player = nullptr;

    game::AI_Baby* baby = nullptr;
    Animation* babyClips = nullptr;
    Animation* bell = nullptr;
    EventCounter* bellRings = nullptr;
    GameObject* meatOnPlate = nullptr;

    game::AI_Skeleton* skeleton = nullptr;
    EventCounter* curses = nullptr;  // the green over the view

    game::AI_littleSanta* santa = nullptr;
    Animator* santaBody = nullptr;
};

}  // namespace hh::test
