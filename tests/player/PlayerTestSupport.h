// The player fixture scene for the tests: an engine with a fresh in-memory
// settings store, the "PlayerFixture" level (floor, a wall with a house door
// and a locked door, the player rig and its buttons), frames stepped by hand
// with injected touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/GameControll.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "player/DoorRay.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::test {

class PlayerScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kLookFinger = 7;

    void SetUp() override;
    void TearDown() override;
    /// Adds to the fixture level while it is built (before anything wakes).
    virtual void Extend(Scene&) {}

    void Step(const std::function<void()>& inject = {});
    void Run(double seconds, const std::function<void()>& inject = {});
    /// A touch that begins at `p` in one frame and ends in the next.
    void Tap(Vector2 p, int finger = 0);
    /// Taps the centre of a shown interface object, while a finger rests on the view.
    void TapButton(const std::string& name);
    /// Keeps a finger resting on the view for `seconds` (the rays of the player run per touch).
    void Rest(double seconds);
    Vector2 CentreOf(const std::string& name);
    /// Lets the capsule settle and the air check start.
    void Settle() { Run(1.7); }

    GameObject* Obj(const std::string& name) { return scene->Find(name); }

    Engine engine;
    Scene* scene = nullptr;
    game::PlayerManager* pm = nullptr;
    game::GameControll* gc = nullptr;
    game::DoorRay* ray = nullptr;
    bool resting_ = false;
};

}  // namespace hh::test
