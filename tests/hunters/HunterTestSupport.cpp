/*
 * Builds a small level by hand and sets one hunter, Vethra, loose in it, so that tests can drive
 * her frame by frame. SetUp() works from the ground up: global state and settings first, then
 * floor, walls and doors, then the walkable mesh over them, then the objects she shares with the
 * game, and last the hunter with her references. One closing frame lets her start with everything
 * wired. Tests then place her with WalkFrom() or Pin() and move time on with Run() or RunUntil().
 * TearDown() puts the global state back for the next test.
 */
#include "HunterTestSupport.h"

#include "content/player/PlayerContent.h"
#include "flow/AudioManager.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {

HH_REFLECT(StepCounter) { HH_FIELD(steps); }

namespace {

// Shared by the gaps in the wall, the leaf and the hinge offset, so the three stay in line. A
// doorway at x = 0 runs from -0.8 to 0.8.
constexpr float kDoorWidth = 1.6f;

// Makes a solid box from its lowest and highest corners. The floor, from (-12, -0.2, -12) to (12,
// 0, 14), gets its centre at (0, -0.1, 1) and the size (24, 0.2, 26), so its top lies at y = 0.
GameObject* box(Scene& scene, const std::string& name, Vector3 lo, Vector3 hi) {
    GameObject* o = scene.CreateObject(name);
    o->transform().setPosition((lo + hi) * 0.5f);
    o->AddComponent<BoxCollider>()->setSize(hi - lo);
    return o;
}

// `at` is local to the parent when there is one, and a world position otherwise.
GameObject* point(Scene& scene, const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    if (parent)
        o->transform().setLocalPosition(at);
    else
        o->transform().setPosition(at);
    return o;
}

std::shared_ptr<AnimationClip> loop(const std::string& name, float length = 1) {
    return std::make_shared<AnimationClip>(name, length, WrapMode::Loop);
}

// A leaf on hinges in the doorway, as the house builds one: a kinematic body (the walkable mesh
// runs under it), its clips by the family of its name, its own door controller.
GameObject* door(Scene& scene, const std::string& name, float x) {
    GameObject* d = scene.CreateObject(name);
    // The object's origin is the hinge, at the left edge of the gap, so turning the object swings
    // the leaf. The leaf spans 0.125 to 0.175 m in front of the wall's centre line and so clears
    // the wall's face at 0.1.
    d->transform().setPosition({x - kDoorWidth / 2, 0, kWallZ - 0.15f});
    auto* leaf = d->AddComponent<BoxCollider>();
    leaf->setSize({kDoorWidth, 2.05f, 0.05f});
    // Half the width sideways and half the height up: the leaf covers the gap and its foot rests
    // on the floor.
    leaf->setCenter({kDoorWidth / 2, 1.025f, 0});
    d->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* anim = d->AddComponent<Animation>();
    anim->playAutomatically = false;
    // Must come before the clips are made, because their names are read from the controller's
    // Anima list.
    content::AttachDoorController(*d);
    auto* c = d->GetComponent<game::MainDoorControll>();
    const std::vector<std::string>& clips = c->Anima;
    auto swing = [](const std::string& n, Vector3 from, Vector3 to) {
        auto clip = std::make_shared<AnimationClip>(n, 0.8f);
        clip->eulerRotation("", {{0, from}, {0.8f, to}}, Interp::Smooth);
        return clip;
    };
    // Slot 0 opens the leaf by 95 degrees, slot 1 brings it back, and slot 2 is a 0.3 s clip
    // without movement. A missing or empty name is skipped.
    if (clips.size() > 0 && !clips[0].empty()) anim->AddClip(swing(clips[0], {0, 0, 0}, {0, -95, 0}));
    if (clips.size() > 1 && !clips[1].empty()) anim->AddClip(swing(clips[1], {0, -95, 0}, {0, 0, 0}));
    if (clips.size() > 2 && !clips[2].empty()) anim->AddClip(std::make_shared<AnimationClip>(clips[2], 0.3f));
    return d;
}

AudioClipRef tone(const std::string& name, float hz) { return Synth::Clip(name, Synth::Sine(0.5f, hz, 0.3f)); }

}  // namespace

// The sink and the piano have spots of their own and are tested first. Other indices fill the rows
// seven at a time: 9 gives column 2, so x = -3 and z = -3. From 14 on the second row would repeat,
// 14 landing on the spot of 7.
Vector3 HunterScene::SearchPoint(int i) {
    if (i == game::AI_Vethra::kSinkIndex) return {6, 0, -6};
    if (i == game::AI_Vethra::kPianoIndex) return {-6, 0, -6};
    // Two rows south of the wall, 2 m apart.
    return {-7.0f + 2.0f * float(i % 7), 0, i < 7 ? 0.0f : -3.0f};
}

void HunterScene::SetUp() {
    Time::Reset();
    AudioSource::ResetPlayCounts();
    Physics::ResetLayerCollisionMatrix();
    // Settings live in memory, so a test neither reads nor changes stored ones.
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    Settings::SetInt("Diff", 1);
    // A fixed seed gives the same draws in each run.
    Random::InitState(1);
    // The hook runs after the defaults and before the level is built, so a derived fixture can
    // still change the settings or the door names.
    BeforeStart();

    engine.SetActiveScene(std::make_unique<Scene>("HunterFixture"));
    // The engine has taken over the Scene, so the pointer is read back from it.
    scene = engine.activeScene();
    Scene& s = *scene;

    // ---- the level ----
    box(s, "Floor", {-12, -0.2f, -12}, {12, 0, 14})->setTag("golv");
    // `from` is where the next stretch of wall begins. Each stretch ends at the near edge of a
    // doorway and the next starts at its far edge, so kDoorways must be in ascending order.
    float from = -12;
    for (float x : kDoorways) {
        box(s, "Wall", {from, 0, kWallZ - 0.1f}, {x - kDoorWidth / 2, 2.8f, kWallZ + 0.1f});
        from = x + kDoorWidth / 2;
    }
    box(s, "Wall", {from, 0, kWallZ - 0.1f}, {12, 2.8f, kWallZ + 0.1f});
    // Name and doorway are matched by index, so there may be fewer names than doorways but not
    // more.
    for (size_t i = 0; i < doorNames.size(); ++i) doors.push_back(door(s, doorNames[i], kDoorways[i]));
    NavMeshBuildSettings nav;
    nav.useCache = false;
    // The same radius as the agent's below, so the mesh keeps the clearance from walls that she
    // needs.
    nav.agentRadius = 0.3f;
    EXPECT_TRUE(s.system<NavMeshWorld>().Build(nav));

    // ---- the shared objects ----
    GameObject* root = s.CreateObject("GameControll");
    gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);  // holds the capture flags; no day cycle here
    auto* helper = root->AddComponent<game::Tavik_Helper>();
    helper->GameControll = gc;
    helper->Door_Mask = 1 << 0;
    auto* sounds = root->AddComponent<game::AudioManager>();
    sounds->VethraSounds = {tone("VethraVoice0", 300), tone("VethraVoice1", 340)};
    GameObject* musicObj = s.CreateObject("HutingMusic");
    music = musicObj->AddComponent<game::HutingMusic>();
    music->Audio = musicObj->AddComponent<AudioSource>();

    // In the far corner, about 15.6 m from where she starts.
    player = point(s, "Player", {-10, 0, -10});
    pm = player->AddComponent<game::PlayerManager>();
    pm->setEnabled(false);  // only its flags
    GameObject* follow = point(s, "FollowPoint", {0, 1.5f, 0}, player);
    // Not a child of the player, so it stays behind when he moves.
    GameObject* lastPos = point(s, "PlayerLastPos", {-10, 0, -9});

    std::vector<Ref<GameObject>> search;
    // The order counts: the sink and piano indices pick entries out of this list.
    for (int i = 0; i < 16; ++i) search.push_back(point(s, "SearchPos" + std::to_string(i), SearchPoint(i)));
    piano = point(s, "PianoLucka", SearchPoint(game::AI_Vethra::kPianoIndex) + Vector3{0, 1, -1});
    auto* lidClips = piano->AddComponent<Animation>();
    lidClips->playAutomatically = false;
    lidClips->AddClip(std::make_shared<AnimationClip>("pianoOpen", 0.5f));
    GameObject* pianoMusic = point(s, "PianoSounds", SearchPoint(game::AI_Vethra::kPianoIndex));
    auto* pianoSource = pianoMusic->AddComponent<AudioSource>();
    pianoSource->clip = tone("PianoMusic", 440);
    steam = point(s, "DiskSteam", SearchPoint(game::AI_Vethra::kSinkIndex) + Vector3{0, 1, -1});
    steam->SetActive(false);
    GameObject* restart = point(s, "VethraRestartPos0", {0, 0, 2});

    // The templates wait far below the floor, out of the way of anything in the level.
    GameObject* trap = point(s, "BearTrapTemplate", {0, -50, 0});
    trap->setTag("TrapNormal");
    GameObject* trapNm = point(s, "BearTrapTemplate_NM", {0, -50, 0});
    trapNm->setTag("TrapNightmare");
    GameObject* stick = point(s, "NewDymanite", {0, -60, 0});
    // Kinematic, so gravity does not pull the template further down.
    stick->AddComponent<Rigidbody>()->setIsKinematic(true);

    // ---- Vethra ----
    GameObject* v = point(s, "Vethra", {0, 0, 2});
    agent = v->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->speed = 1.3f;
    anim = v->AddComponent<Animation>();
    anim->playAutomatically = false;
    for (const char* c : {"idle", "Look", "Walk", "spelarPiano", "diskar", "VethraDynamite"}) anim->AddClip(loop(c));
    for (const char* c : {"Hit", "lookBed", "arrowHit"}) anim->AddClip(std::make_shared<AnimationClip>(c, 1.0f));
    v->AddComponent<AudioSource>();
    GameObject* body = point(s, "AnimaControll", {0, 0, 0}, v);
    body->setLayer(8);
    body->setTag("Vethra");
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->setHeight(1.8f);
    capsule->setRadius(0.3f);
    // Half the height, which stands the capsule on the floor from 0 to 1.8 m.
    capsule->setCenter({0, 0.9f, 0});
    GameObject* eyes = point(s, "VethraEyes", {0, 1.7f, 0.1f}, v);
    auto* eyeRenderer = eyes->AddComponent<MeshRenderer>();
    GameObject* head = point(s, "Head", {0, 1.6f, 0}, v);
    auto* look = v->AddComponent<HeadLookController>();
    // The look controller is given the head by name, so this must match the object made above.
    look->head = "Head";
    look->target = follow;
    (void)head;

    vethra = v->AddComponent<game::AI_Vethra>();
    vethra->GameControll = gc;
    vethra->AudioManager = sounds;
    vethra->Tavik_Helper = helper;
    vethra->VethraEyes = eyeRenderer;
    vethra->AI = agent;
    vethra->PlayerManager = pm;
    vethra->HurtingMusic = music;
    vethra->Animation_Ani = anim;
    vethra->DiskSteam = steam;
    vethra->PianoSounds = pianoSource;
    vethra->PianoLucka = piano;
    vethra->DynamiteEffect = point(s, "DynamiteEffect", {0, 1, 0.3f}, v);
    vethra->Dynamite = point(s, "Dynamite", {0.3f, 1, 0.2f}, v);
    vethra->VethraBat = point(s, "VethraBat", {-0.3f, 1, 0.2f}, v);
    vethra->AnimaControll = body;
    vethra->DoorRay = point(s, "DoorRay", {0, 1.0f, 0.3f}, v);
    vethra->Player = player;
    vethra->BearTrap = trap;
    vethra->BearTrap_NM = trapNm;
    vethra->VethraCam = point(s, "VethraCam", {0, 1.7f, 0.2f}, v);
    vethra->PlayerLastPos = lastPos;
    vethra->DymaniteShotPos2 = point(s, "DymaniteShotPos2", {0, 1.6f, 0.3f}, v);
    vethra->DymaniteShotPos = point(s, "DymaniteShotPos", {0.3f, 1.6f, 0.5f}, v);
    vethra->NewDymanite = stick;
    vethra->FollowPoint = follow;
    vethra->AllSearchPos = search;
    vethra->VethraRestartPos = {restart};
    vethra->BearTrapPos = point(s, "BearTrapPos", {0, 0, 0.6f}, v);
    vethra->HeadLook = look;
    vethra->Red = Color::red();
    vethra->Normal = {0.9f, 0.9f, 0.8f, 1};

    counter = s.CreateObject("StepCounter")->AddComponent<StepCounter>();
    Step();  // she starts: reset, first search position
}

// The scene goes first, while the settings its objects may use are still in place. The time scale
// is global, so a test that changed it must not slow the next one.
void HunterScene::TearDown() {
    engine.SetActiveScene(nullptr);
    Physics::ResetLayerCollisionMatrix();
    SettingsStore::SetCurrent(nullptr);
    Time::setTimeScale(1);
}

void HunterScene::Step() { engine.Frame(kDt); }

// Rounds to the nearest whole frame, so less than half a frame runs nothing.
void HunterScene::Run(double seconds) {
    const int frames = int(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) Step();
}

// Gives the seconds waited, or -1 if the time ran out. The condition is first asked after one
// frame, so a state that already holds still costs that frame.
double HunterScene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = Now();
    while (Now() - start <= maxSeconds) {
        Step();
        if (done()) return Now() - start;
    }
    return -1;
}

double HunterScene::Now() const { return Time::time(); }

// The agent is off while she is moved, so that it cannot hold her to its old place, and takes up
// the new one when it is enabled again. Her errands are cleared so they do not compete with the
// new target. `from` and `to` must differ, as the facing comes from their difference.
void HunterScene::WalkFrom(Vector3 from, Vector3 to) {
    agent->setEnabled(false);
    vethra->transform().setPosition(from);
    vethra->transform().setRotation(Quaternion::LookRotation(to - from));
    agent->setEnabled(true);
    vethra->GonaPiano = vethra->GonaWash = vethra->EvenPlay = false;
    vethra->SearchTime = 0;
    vethra->Target = to;
}

// Holds her in place by taking away both speeds, which stay 0 until a test sets them. The target 1
// m ahead is there to give WalkFrom() a direction, so she faces +Z.
void HunterScene::Pin(Vector3 at) {
    vethra->RunSpeed = vethra->WalkSpeed = 0;
    WalkFrom(at, at + Vector3{0, 0, 1});
}

// Compares exactly, so pass a value taken from kDoorways. Null when there is no such doorway or no
// door was named for it.
GameObject* HunterScene::DoorAt(float x) const {
    for (size_t i = 0; i < doors.size(); ++i)
        if (kDoorways[i] == x) return doors[i];
    return nullptr;
}

game::MainDoorControll* HunterScene::DoorController(float x) const {
    GameObject* d = DoorAt(x);
    return d ? d->GetComponent<game::MainDoorControll>() : nullptr;
}

}  // namespace hh::test
