// The hazard fixture: the player's small level (floor, walls, the real player
// rig and the shared game objects), with the blast template, the noise
// marker, a stand-in for Vethra (her component held off, her hit body
// tagged "Vethra") and a shelf of templates. Frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "player/PlayerManager.h"

namespace hh::test {

class HazardScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Step(const std::function<void()>& inject = {});
    void Run(double seconds, const std::function<void()>& inject = {});
    /// Steps until `done` holds; the game seconds it took, or -1 after `maxSeconds`.
    double RunUntil(const std::function<bool()>& done, double maxSeconds);
    double Now() const { return Time::time(); }

    /// A copy of the blast template at `at`.
    GameObject* Blast(Vector3 at);
    /// A loose box of `mass` kg at `at`, with a body.
    Rigidbody* Crate(const std::string& name, Vector3 at, float mass = 10);
    /// Where the player's feet are.
    Vector3 Feet() const;
    int Count(const std::string& name) const;

    Engine engine;
    Scene* scene = nullptr;
    game::PlayerManager* pm = nullptr;
    game::GameControll* gc = nullptr;
    GameObject* player = nullptr;
    /// The inactive shelf the templates stand on.
    GameObject* shelf = nullptr;
    GameObject* blastTemplate = nullptr;
    /// Her stand-in, 6 m in front of the player, with her hit body "AnimaControll".
    game::AI_Vethra* vethra = nullptr;
};

}  // namespace hh::test
