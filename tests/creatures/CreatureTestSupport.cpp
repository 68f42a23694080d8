/*
 * Builds a small yard scene by hand for each test, with a shared game controller and one baby, one
 * skeleton and one little santa wired to it, then offers helpers that step frames and move things
 * about. SetUp resets the global state first, bakes the navigation mesh from the bare floor,
 * creates the shared objects, and then wires each creature to them, so later parts may use the
 * pointers set earlier. The creatures share one player, one follow point and one item manager. The
 * last act of SetUp is a single frame, by which time the references must be in place. TearDown
 * puts the global state back for the next test.
 */
#include "CreatureTestSupport.h"

#include "flow/AudioManager.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/CameraShaker.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {

// A clip event names its operation as a string, so Hit is registered here for countedClip's event
// to reach it.
HH_REFLECT(EventCounter) {
    HH_FIELD(count);
    HH_OP(Hit);
}

namespace {

// With a parent, `at` is an offset in the parent's space; without one it is a world position. {0,
// 1.5, 0} under the player at z = -25 therefore ends up at (0, 1.5, -25).
GameObject* point(Scene& s, const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    if (parent)
        o->transform().setLocalPosition(at);
    else
        o->transform().setPosition(at);
    return o;
}

// The name is what Played looks up later, so each sound a test wants to tell apart needs its own.
AudioClipRef tone(const std::string& name, float hz) { return Synth::Clip(name, Synth::Sine(0.4f, hz, 0.3f)); }

// One second long and looping, so a state or clip made from it does not run out while a test
// waits.
std::shared_ptr<AnimationClip> loop(const std::string& name) {
    return std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
}

/// A clip player whose clip `name` calls the object's counter as it starts.
EventCounter* countedClip(GameObject& o, const std::string& name, Animation*& clips) {
    // The new Animation is handed back through the reference, while the return value is the
    // counter on the same object.
    clips = o.AddComponent<Animation>();
    // Without this the clip could start by itself and the count would not begin at zero.
    clips->playAutomatically = false;
    auto c = std::make_shared<AnimationClip>(name, 1.0f);
    // The event sits at time 0, so the counter records starts of the clip, even of one that is cut
    // off later.
    c->event(0, "Hit");
    clips->AddClip(c);
    return o.AddComponent<EventCounter>();
}

}  // namespace

void CreatureScene::SetUp() {
    // Clock, play counts, layer matrix, settings and random state are static and outlive a test,
    // so each is set to a known value before the scene exists.
    Time::Reset();
    AudioSource::ResetPlayCounts();
    Physics::ResetLayerCollisionMatrix();
    // The in-memory store has to be current before Diff is written, so that the value lands there
    // and not in a store left from elsewhere.
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetInt("Diff", 1);
    // A fixed seed makes the random choices repeat from run to run.
    Random::InitState(3);

    engine.SetActiveScene(std::make_unique<Scene>("CreatureFixture"));
    scene = engine.activeScene();
    Scene& s = *scene;

    GameObject* floor = s.CreateObject("Floor");
    // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, the height at which the
    // creatures are placed. It reaches 30 m from the origin along x and z.
    floor->transform().setPosition({0, -0.1f, 0});
    floor->AddComponent<BoxCollider>()->setSize({60, 0.2f, 60});
    floor->setTag("golv");
    NavMeshBuildSettings nav;
    nav.useCache = false;
    nav.agentRadius = 0.25f;
    // Baked while the floor is the sole object with a collider. The plate's and the santa's boxes
    // come later and leave no holes in the mesh.
    EXPECT_TRUE(s.system<NavMeshWorld>().Build(nav));

    // ---- the shared objects ----
    GameObject* root = s.CreateObject("GameControll");
    gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);
    auto* helper = root->AddComponent<game::Tavik_Helper>();
    helper->GameControll = gc;
    // A mask with just bit 0 set, which selects layer 0.
    helper->Door_Mask = 1 << 0;
    auto* sounds = root->AddComponent<game::AudioManager>();
    sounds->BabyBite = tone("BabyBite", 900);
    sounds->BabySounds = {tone("BabyVoice", 600)};
    sounds->SkeletonFindPlayerSounds = {tone("SkeletonFound", 300)};
    items = root->AddComponent<game::ItemsManager>();
    items->setEnabled(false);
    escape = root->AddComponent<game::EscapeManager>();
    escape->setEnabled(false);
    gc->ItemManager = items;
    gc->AudioManager = sounds;
    gc->CameraShake = root->AddComponent<CameraShaker>();

    GameObject* v = point(s, "Vethra", {25, 0, 25});
    vethra = v->AddComponent<game::AI_Vethra>();
    vethra->setEnabled(false);  // only her rage flag
    gc->Vethra = v;

    player = point(s, "Player", {0, 0, -25});
    player->setTag("Player");
    pm = player->AddComponent<game::PlayerManager>();
    pm->setEnabled(false);  // its flags and its fall routine
    pm->GameControll = gc;
    // A child of the player, so it moves along with PlacePlayer. The baby's head look, the
    // skeleton and the santa share it.
    GameObject* follow = point(s, "FollowPoint", {0, 1.5f, 0}, player);
    // Not a child of the player: it starts at the player's place but stays behind when a test
    // moves the player.
    GameObject* lastPos = point(s, "PlayerLastPos", {0, 0, -25});
    gc->Player = player;
    gc->PlayerManager = pm;
    gc->BabyEye = point(s, "BabyEye", {});

    // ---- the baby, west ----
    GameObject* b = point(s, "Baby", {-15, 0, 0});
    auto* agent = b->AddComponent<NavMeshAgent>();
    agent->radius = 0.25f;
    agent->height = 0.6f;
    agent->acceleration = 20;
    babyClips = b->AddComponent<Animation>();
    babyClips->playAutomatically = false;
    for (const char* c : {"walk_2", "idle_6", "eat", "deadshot", "deadelec"}) babyClips->AddClip(loop(c));
    b->AddComponent<AudioSource>();
    auto* look = b->AddComponent<HeadLookController>();
    look->head = "";
    look->target = follow;
    GameObject* clock = point(s, "BackyardClock", {-20, 2, 10});
    // countedClip also fills the member `bell`, so this must run before the baby's Bell is set
    // from it.
    bellRings = countedClip(*clock, "backyardClock", bell);
    meatOnPlate = point(s, "MeatOnPlateBaby", {-10, 0, 10});
    meatOnPlate->SetActive(false);
    GameObject* plate = point(s, "BackyardPlate", {-10, 0, 10});
    auto* plateBox = plate->AddComponent<BoxCollider>();
    plateBox->setSize({0.4f, 0.05f, 0.4f});
    plateBox->setIsTrigger(true);
    // Added before its fields are filled, which works because no frame runs until the end of
    // SetUp.
    baby = b->AddComponent<game::AI_Baby>();
    baby->EscapeManager = escape;
    baby->GameControll = gc;
    baby->ItemsManager = items;
    baby->Tavik_Helper = helper;
    baby->AudioManager = sounds;
    baby->PlayerManager = pm;
    baby->AI = agent;
    baby->Ani = babyClips;
    baby->Breth = point(s, "Breth", {0, 0.3f, 0.3f}, b);
    baby->OssyneHead = point(s, "OssyneHead", {0, 1, 0}, b);
    baby->OssyneHead->SetActive(false);
    baby->EatSounds = point(s, "EatSounds", {}, b);
    baby->EatSounds->SetActive(false);
    baby->MeatOnPlate = meatOnPlate;
    baby->PlateCollier = plateBox;
    baby->Bell = bell;
    baby->DoorRay = point(s, "DoorRay", {0, 0.3f, 0.3f}, b);
    baby->Player = player;
    baby->HeadLook = look;
    // The third point lies below the clock and the sixth at the plate, so the order of this list
    // matters to tests that send the baby to either.
    const Vector3 babyPoints[] = {{-15, 0, -5}, {-25, 0, 0}, {-20, 0, 10}, {-25, 0, 15}, {-15, 0, 20}, {-10, 0, 10}};
    for (int i = 0; i < 6; ++i) baby->AllSearchPos.push_back(point(s, "BabySearch" + std::to_string(i), babyPoints[i]));
    gc->AI_Baby = baby;

    // ---- the skeleton, east ----
    GameObject* k = point(s, "Skeleton", {15, 0, 0});
    auto* kAgent = k->AddComponent<NavMeshAgent>();
    kAgent->radius = 0.3f;
    kAgent->acceleration = 20;
    auto* walk = k->AddComponent<Animator>();
    walk->AddState(loop("Idle"));
    walk->AddState(loop("Walk"));
    walk->AddBool("Walk");
    k->AddComponent<AudioSource>();
    GameObject* green = point(s, "GreenBloom", {});
    Animation* greenClips = nullptr;
    // The counter goes to the fixture and the Animation to the local, which the skeleton receives
    // as GreenBloom below.
    curses = countedClip(*green, "BloodShow", greenClips);
    GameObject* burst = point(s, "AttrackEffect", {0, 1.3f, 0.3f}, k);
    burst->AddComponent<AudioSource>()->clip = tone("SkeletonAttract", 200);
    burst->SetActive(false);
    skeleton = k->AddComponent<game::AI_Skeleton>();
    skeleton->GameControll = gc;
    skeleton->AudioManager = sounds;
    skeleton->Tavik_Helper = helper;
    skeleton->AI = kAgent;
    skeleton->PlayerManager = pm;
    // The component has two fields for the item manager, and both must point at the same one.
    skeleton->ItemManager = skeleton->ItemsManager = items;
    skeleton->Animation_Ani = walk;
    skeleton->GreenBloom = greenClips;
    skeleton->Player = player;
    skeleton->PlayerLastPos = lastPos;
    skeleton->FollowPoint = follow;
    skeleton->AttrackEffect = burst;
    skeleton->FootstepSounds = k->GetComponent<AudioSource>();
    skeleton->FootSounds = {tone("SkeletonStep", 150)};
    // The points lie at x = 20, 23 and 26, east of the skeleton's start.
    for (int i = 0; i < 3; ++i) skeleton->AllSearchPos.push_back(point(s, "SkeletonSearch" + std::to_string(i), {20.0f + 3 * i, 0, -10}));
    gc->AI_Skeleton = skeleton;

    // ---- the little santa, north ----
    GameObject* santaObj = point(s, "SantaParent", {0, 0, 20});
    auto* box = santaObj->AddComponent<BoxCollider>();
    box->setSize({0.4f, 0.9f, 0.4f});
    // Half the height of 0.9, so the box stands with its bottom on the object's origin.
    box->setCenter({0, 0.45f, 0});
    auto* sAgent = santaObj->AddComponent<NavMeshAgent>();
    sAgent->radius = 0.22f;
    sAgent->acceleration = 30;
    santaObj->AddComponent<AudioSource>();
    GameObject* holder = point(s, "AnimaControll", {}, santaObj);
    santaBody = holder->AddComponent<Animator>();
    // Each name serves both as a state and as a bool parameter, so the two sets must stay in step.
    for (const char* c : {"Idle", "Run", "Bite", "FallDown", "StandUp"}) {
        santaBody->AddState(loop(c));
        santaBody->AddBool(c);
    }
    santa = santaObj->AddComponent<game::AI_littleSanta>();
    santa->RestartPos = point(s, "SantaRestartPos", {0, 0, 22});
    santa->DieText = point(s, "SantaDieText", {});
    santa->DieText->SetActive(false);
    santa->Eye = point(s, "SantaEye", {0, 0.6f, 0.1f}, santaObj);
    santa->Shake = gc->CameraShake;
    santa->GameControll = gc;
    santa->ItemManager = santa->ItemsManager = items;
    santa->AudioManager = sounds;
    santa->Tavik_Helper = helper;
    santa->AI = sAgent;
    santa->PlayerManager = pm;
    santa->Animation_Ani = santaBody;
    santa->AnimaControll = holder;
    santa->Player = player;
    santa->PlayerLastPos = lastPos;
    santa->FollowPoint = follow;
    for (int i = 0; i < 3; ++i) santa->AllSearchPos.push_back(point(s, "SantaSearch" + std::to_string(i), {-5.0f + 5 * i, 0, 25}));
    // The list is read by position, so keep the order: found, bite, growl.
    santa->AllSounds = {tone("SantaFound", 1500), tone("SantaBite", 1000), tone("SantaGrowl", 120)};
    gc->AI_LittleSanta = santa;

    Step();  // everything starts
}

// The scene goes first, while the settings store it may still use is there. The time scale is set
// back because it would otherwise carry over into the next test.
void CreatureScene::TearDown() {
    engine.SetActiveScene(nullptr);
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(nullptr);
    Time::setTimeScale(1);
}

// Rounds to the nearest frame. As a float, kDt is slightly more than 1/60, so 0.5 / kDt falls just
// short of 30 and plain truncation would run 29 frames.
void CreatureScene::Run(double seconds) {
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) Step();
}

void CreatureScene::RunSeeing(double seconds, bool& see) {
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) {
        // Set again before each frame, so a frame that clears the flag does not end the sighting.
        see = true;
        Step();
    }
}

// Tests `done` after a step, so at least one frame runs even if it already holds. A success is
// thus above zero and -1 means the time ran out.
double CreatureScene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = Time::time();
    while (Time::time() - start <= maxSeconds) {
        Step();
        if (done()) return Time::time() - start;
    }
    return -1;
}

// The agent is off during the move so that it does not hold the object to its old place, and picks
// up from the new one when enabled. An object without an agent is simply moved.
void CreatureScene::Place(Component& c, Vector3 at) {
    auto* agent = c.GetComponent<NavMeshAgent>();
    if (agent) agent->setEnabled(false);
    c.transform().setPosition(at);
    c.transform().setRotation(Quaternion::identity());
    if (agent) agent->setEnabled(true);
}

void CreatureScene::PlacePlayer(Vector3 at) { player->transform().setPosition(at); }

// Measured between the two origins in three dimensions, so a difference in height counts too.
float CreatureScene::Distance(const Component& c) const {
    return Vector3::Distance(c.transform().position(), player->transform().position());
}

// Counts from the reset in SetUp, so a test that wants the plays of one phase must subtract an
// earlier reading.
int CreatureScene::Played(const std::string& clip) { return AudioSource::PlayCount(clip); }

}  // namespace hh::test
