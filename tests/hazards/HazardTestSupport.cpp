/*
 * Builds a small loaded level around the real player rig and steps it by hand, so hazard tests
 * control every frame. SetUp resets the shared engine state, fills a scene, hands it to the engine
 * and lets the player settle; TearDown drops the scene and resets that state again. The helpers
 * place blasts and crates and step until something happens. Pointers kept by the fixture belong to
 * the scene and are valid only until TearDown.
 */
#include "HazardTestSupport.h"

#include "content/hazards/HazardParts.h"
#include "content/player/PlayerContent.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {

void HazardScene::SetUp() {
    Input::Reset();
    Input::setScreenSize({1280, 720});
    Time::Reset();
    AudioSource::ResetPlayCounts();
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    auto built = std::make_unique<Scene>("HazardFixture");
    built->BeginBuilding();
    Scene& s = *built;
    content::BuildPlayerFixture(s);
    gc = s.FindObjectOfType<game::GameControll>(true);
    pm = s.FindObjectOfType<game::PlayerManager>(true);
    player = &pm->gameObject();
    gc->PlayerManager = pm;
    gc->Player = player;

    shelf = s.CreateObject("Shelf");
    shelf->transform().setPosition({0, -50, 0});
    // An inactive parent keeps the templates from running, while copies placed outside the shelf
    // come alive.
    shelf->SetActive(false);
    blastTemplate = content::hazards::BuildExplosionTemplate(s, shelf);
    GameObject* marker = s.CreateObject("HearObj");
    marker->transform().setPosition({0, -20, 0});
    gc->HearObj = marker;

    GameObject* v = s.CreateObject("Vethra");
    v->setTag("Vethra");
    v->transform().setPosition({0, 0, 3});
    vethra = v->AddComponent<game::AI_Vethra>();
    vethra->setEnabled(false);  // only her flags
    GameObject* body = s.CreateObject("AnimaControll", v);
    body->setTag("Vethra");
    body->setLayer(8);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.9f);
    capsule->setCenter({0, 0.95f, 0});
    vethra->AnimaControll = body;

    built->MarkLoaded();
    // Ownership moves to the engine and built is empty from here on; the scene object itself stays
    // where it is, so the pointers gathered above remain good.
    engine.SetActiveScene(std::move(built));
    scene = engine.activeScene();
    Run(1);  // the player's capsule settles on the floor
}

void HazardScene::TearDown() {
    engine.SetActiveScene(nullptr);
    Input::Reset();
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(nullptr);
    Time::setTimeScale(1);
}

void HazardScene::Step(const std::function<void()>& inject) {
    Input::BeginFrame();
    // Injected input lands after the input frame has begun and before the engine runs, so this
    // same frame sees it.
    if (inject) inject();
    engine.Frame(kDt);
}

void HazardScene::Run(double seconds, const std::function<void()>& inject) {
    // Rounds to the nearest frame: 0.3 s gives 18, where plain truncation could lose one to a
    // value just under 18.
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) Step(inject);
}

double HazardScene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = Now();
    while (Now() - start <= maxSeconds) {
        Step();
        if (done()) return Now() - start;
    }
    return -1;
}

GameObject* HazardScene::Blast(Vector3 at) { return scene->Instantiate(*blastTemplate, at, Quaternion::identity()); }

Rigidbody* HazardScene::Crate(const std::string& name, Vector3 at, float mass) {
    GameObject* o = scene->CreateObject(name);
    o->transform().setPosition(at);
    o->AddComponent<BoxCollider>()->setSize({0.3f, 0.3f, 0.3f});
    auto* body = o->AddComponent<Rigidbody>();
    body->setMass(mass);
    return body;
}

Vector3 HazardScene::Feet() const {
    const Vector3 p = player->transform().position();
    return {p.x, 0, p.z};
}

int HazardScene::Count(const std::string& name) const {
    int n = 0;
    // Inactive objects count too, including parts of the templates on the shelf, so tests compare
    // with a number taken beforehand.
    for (GameObject* o : scene->FindAllByName(name))
        if (!o->destroyPending()) ++n;
    return n;
}

}  // namespace hh::test
