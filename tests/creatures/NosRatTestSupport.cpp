/*
 * Sets up the floor, the shared objects and a player for the monster and rat tests, and steps the
 * engine by hand. SetUp resets the global state, lets a derived fixture add to the level, bakes
 * the mesh, and then creates the controller, the helper and the player. Derived fixtures call it
 * first and add their creature afterwards. TearDown drops the scene before the settings store.
 */
#include "NosRatTestSupport.h"

#include "flow/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {

void NosRatScene::SetUp() {
    Time::Reset();
    AudioSource::ResetPlayCounts();
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetInt("Diff", 1);
    Random::InitState(1);

    engine.SetActiveScene(std::make_unique<Scene>("CreatureFixture"));
    scene = engine.activeScene();
    Scene& s = *scene;

    GameObject* floor = Point("Floor", {0, -0.1f, 0});
    floor->AddComponent<BoxCollider>()->setSize({30, 0.2f, 30});
    floor->setTag("golv");
    // Called before the bake, so walls added by a derived fixture cut the mesh.
    Level();
    NavMeshBuildSettings nav;
    nav.useCache = false;
    nav.agentRadius = 0.25f;
    EXPECT_TRUE(s.system<NavMeshWorld>().Build(nav));

    GameObject* root = s.CreateObject("GameControll");
    gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);  // holds the capture and storey flags; no day cycle here
    helper = root->AddComponent<game::Tavik_Helper>();
    helper->GameControll = gc;
    root->AddComponent<game::AudioManager>();
    // Kept 40 m below the floor, out of the way of the play.
    GameObject* marker = Point("HearTemplate", {0, -40, 0});
    gc->HearObj = marker;

    player = Point("Player", {0, 1, -8});
    player->setTag("Player");
    auto* body = player->AddComponent<CharacterController>();
    body->setRadius(0.3f);
    body->setHeight(1.8f);
    pm = player->AddComponent<game::PlayerManager>();
    pm->setEnabled(false);  // only its flags
    gc->PlayerManager = pm;
    gc->Player = player;
    lastPos = Point("PlayerLastPos", {0, 0, -9});
}

void NosRatScene::TearDown() {
    engine.SetActiveScene(nullptr);
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(nullptr);
}

// `at` is local to the parent if there is one, otherwise a world position.
GameObject* NosRatScene::Point(const std::string& name, Vector3 at, GameObject* parent) {
    GameObject* o = scene->CreateObject(name, parent);
    if (parent)
        o->transform().setLocalPosition(at);
    else
        o->transform().setPosition(at);
    return o;
}

void NosRatScene::Step() { engine.Frame(kDt); }

void NosRatScene::Run(double seconds) {
    // The added half rounds to the nearest frame, where truncation could lose one.
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) Step();
}

double NosRatScene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = Time::time();
    while (Time::time() - start <= maxSeconds) {
        // Steps before it tests, so a success returns more than zero.
        Step();
        if (done()) return Time::time() - start;
    }
    return -1;
}

}  // namespace hh::test
