// The fixture of the nosferatu monster and the rat: a flat floor 30 m
// square with a baked navigation mesh, the shared game objects (a game controller that only holds its flags,
// the helper with its noise marker, the audio registry), and the player as
// a capsule named "Player" with the PlayerManager flags. Frames are stepped by
// hand; the tests play the eyes and set `SeePlayer` themselves.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/core/Core.h"
#include "player/PlayerManager.h"

namespace hh::test {

class NosRatScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    /// More of the level, built before the navigation mesh is baked.
    virtual void Level() {}

    void Step();
    void Run(double seconds);
    /// Steps until `done` holds; the game seconds it took, or -1 after `maxSeconds`.
    double RunUntil(const std::function<bool()>& done, double maxSeconds);
    GameObject* Point(const std::string& name, Vector3 at, GameObject* parent = nullptr);

    Engine engine;
    Scene* scene = nullptr;
    game::GameControll* gc = nullptr;
    game::Tavik_Helper* helper = nullptr;
    game::PlayerManager* pm = nullptr;
    GameObject* player = nullptr;
    GameObject* lastPos = nullptr;
};

}  // namespace hh::test
