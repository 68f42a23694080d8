/*
 * Builds the player fixture scene for each test and drives it frame by frame with injected
 * touches. Every helper that advances time goes through Step, which opens an input frame, applies
 * touches and then runs one engine frame of kDt. SetUp resets the shared static state before
 * building the scene, and TearDown drops the scene before clearing that state again.
 */
#include "PlayerTestSupport.h"

#include "content/player/PlayerContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace hh::test {

void PlayerScene::SetUp() {
    Input::Reset();
    Input::setScreenSize({1280, 720});
    Time::Reset();
    AudioSource::ResetPlayCounts();
    Physics::ResetLayerCollisionMatrix();
    Physics::IgnoreLayerCollision(6, 3, true);
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetFloat("MouseSen", 0.3f);
    auto s = std::make_unique<Scene>("PlayerFixture");
    s->BeginBuilding();
    content::BuildPlayerFixture(*s);
    Extend(*s);
    engine.SetActiveScene(std::move(s));
    // The engine now owns the scene; this pointer and those found through it are borrowed and end
    // with it in TearDown.
    scene = engine.activeScene();
    pm = scene->FindObjectOfType<game::PlayerManager>(true);
    gc = scene->FindObjectOfType<game::GameControll>(true);
    ray = scene->FindObjectOfType<game::DoorRay>(true);
}

void PlayerScene::TearDown() {
    engine.SetActiveScene(nullptr);
    Input::Reset();
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(nullptr);
    Time::setTimeScale(1);
}

void PlayerScene::Step(const std::function<void()>& inject) {
    Input::BeginFrame();
    // A resting finger is renewed each frame, before the injected touches and the engine frame.
    if (resting_) Input::HoldTouch(kLookFinger);
    if (inject) inject();
    engine.Frame(kDt);
}

void PlayerScene::Run(double seconds, const std::function<void()>& inject) {
    // Adding 0.5 rounds to the nearest frame: 1.7 / kDt falls just under 102 because kDt is a
    // float, and plain truncation would run 101.
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) Step(inject);
}

void PlayerScene::Tap(Vector2 p, int finger) {
    Step([&] { Input::BeginTouch(finger, p); });
    Step([&] { Input::EndTouch(finger); });
}

Vector2 PlayerScene::CentreOf(const std::string& name) {
    GameObject* o = scene->Find(name);
    EXPECT_NE(o, nullptr) << name << " is not shown";
    // EXPECT_NE doesn't stop the test, so a missing object still needs a fallback point.
    return o ? ScreenRectOf(*o).center() : Vector2{};
}

void PlayerScene::TapButton(const std::string& name) { Tap(CentreOf(name), 3); }

void PlayerScene::Rest(double seconds) {
    if (!resting_) {
        Step([] { Input::BeginTouch(kLookFinger, {1000, 100}); });
        // Set only after the step that begins the touch, so holding starts on the following frame;
        // later calls reuse the same finger.
        resting_ = true;
    }
    Run(seconds);
}

}  // namespace hh::test
