// What Vethra carries and leaves behind: the bat and the dynamite in her
// hand with the spark on its fuse, the jaw traps she sets, the stick she
// throws, her fallen body and the player's, and the steam over her sink.
#include <utility>

#include "content/hunters/VethraParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RetroStylizer.h"
#include "hunters/RagDollSounds.h"
#include "hunters/VethraRagDoll.h"
#include "hunters/VethraRespawn.h"
#include "player/PlayerRagdoll.h"
#include "platform/render/Shader.h"

namespace hh::content::hunters {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

constexpr int kEnemyRagLayer = 9;
constexpr int kPlayerLayer = 3;

const Color kSteel{0.45f, 0.45f, 0.48f};
const Color kRust{0.42f, 0.2f, 0.1f};
const Color kStick{0.75f, 0.08f, 0.05f};

void unlit(GameObject* piece, const Color& c) {
    auto* r = piece->GetComponent<MeshRenderer>();
    auto m = std::make_shared<Material>("Unlit/Color");
    m->name = piece->name();
    m->setColor(c);
    r->setSharedMaterial(m);
    r->castShadows = false;
}

Animation* clipPlayer(GameObject* o) {
    auto* a = o->AddComponent<Animation>();
    a->playAutomatically = false;
    return a;
}

/// A stick of dynamite lying along +Z from the origin, its fuse at the far end.
void stick(Scene& s, GameObject* at) {
    GameObject* body = Piece(s, "Stick", at, {0, 0, 0.12f}, {0.055f, 0.24f, 0.055f}, kStick, Shape::Cylinder, false);
    body->transform().setLocalEulerAngles({90, 0, 0});
    Piece(s, "Fuse", at, {0, 0, 0.27f}, {0.012f, 0.012f, 0.07f}, Color(0.2f, 0.18f, 0.15f), Shape::Box, false);
}

}  // namespace

HandProps BuildHandProps(Scene& s, GameObject* hand) {
    HandProps p;
    // The bat hangs from her fist, its end near the floor: the first thing seen of her in a doorway.
    p.bat = Point(s, "VethraBat", hand, {0, -0.04f, 0.02f});
    p.bat->transform().setLocalEulerAngles({-25, 0, 0});
    Piece(s, "BatHandle", p.bat, {0, -0.12f, 0}, {0.04f, 0.3f, 0.04f}, Color(0.3f, 0.2f, 0.12f), Shape::Cylinder, false);
    Piece(s, "BatBarrel", p.bat, {0, -0.5f, 0}, {0.08f, 0.5f, 0.08f}, Color(0.5f, 0.36f, 0.2f), Shape::Cylinder, false);
    Piece(s, "BatStain", p.bat, {0, -0.62f, 0.03f}, {0.085f, 0.16f, 0.04f}, Color(0.35f, 0.02f, 0.02f), Shape::Box, false);

    p.dynamite = Point(s, "Dynamite", hand, {0, -0.06f, 0.02f});
    p.dynamite->transform().setLocalEulerAngles({-70, 0, 0});
    stick(s, p.dynamite);

    // The lit fuse: a hot point that flickers and throws a little orange light around her hand.
    p.spark = Point(s, "DynamiteEffect", p.dynamite, {0, 0, 0.31f});
    GameObject* core = Piece(s, "Spark", p.spark, {}, {0.05f, 0.05f, 0.05f}, Color(1, 0.85f, 0.3f), Shape::Sphere, false);
    unlit(core, Color(1, 0.85f, 0.3f));
    auto* light = p.spark->AddComponent<Light>();
    light->color = Color(1, 0.55f, 0.2f);
    light->intensity = 1.5f;
    light->range = 3;
    auto flicker = std::make_shared<AnimationClip>("Spark", 0.3f, WrapMode::Loop);
    flicker->scale("Spark", {{0, {0.05f, 0.05f, 0.05f}}, {0.07f, {0.09f, 0.08f, 0.09f}}, {0.15f, {0.04f, 0.05f, 0.04f}},
                             {0.22f, {0.08f, 0.09f, 0.07f}}, {0.3f, {0.05f, 0.05f, 0.05f}}});
    auto* sparkAnim = p.spark->AddComponent<Animation>();
    sparkAnim->AddClip(flicker);
    sparkAnim->clip = "Spark";
    p.spark->SetActive(false);
    return p;
}

GameObject* BuildBearTrapTemplate(Scene& s, GameObject* parent, const std::string& name, bool nightmare) {
    GameObject* trap = Point(s, name, parent, {});
    trap->setTag("BearTrap");
    const Color metal = nightmare ? kRust : kSteel;

    // Solid plate under the jaws; the trigger above it is what a foot steps into.
    GameObject* plate = Piece(s, "Plate", trap, {0, 0.02f, 0}, {0.42f, 0.03f, 0.42f}, metal, Shape::Cylinder, false);
    plate->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    Piece(s, "Pan", trap, {0, 0.04f, 0}, {0.14f, 0.02f, 0.14f}, Color(0.6f, 0.55f, 0.35f), Shape::Cylinder, false);
    auto* trigger = trap->AddComponent<BoxCollider>();
    trigger->setIsTrigger(true);
    trigger->setSize({0.6f, 0.3f, 0.6f});
    trigger->setCenter({0, 0.15f, 0});
    auto* body = trap->AddComponent<Rigidbody>();
    body->setMass(4);
    body->setFreezeRotation(true);
    auto* sound = trap->AddComponent<AudioSource>();
    sound->spatialBlend = 1;
    sound->maxDistance = 25;

    // Two toothed jaws hinged along the plate's middle: flat open, upright and meeting when sprung.
    for (int side : {-1, 1}) {
        GameObject* jaw = Point(s, side < 0 ? "JawL" : "JawR", trap, {0, 0.05f, 0});
        Piece(s, "Bow", jaw, {0.2f * float(side), 0, 0}, {0.03f, 0.03f, 0.44f}, metal, Shape::Box, false);
        for (int t = -3; t <= 3; ++t)
            Piece(s, "Tooth", jaw, {0.17f * float(side), 0, 0.055f * float(t)}, {0.05f, 0.02f, 0.02f}, metal, Shape::Box,
                  false);
        if (nightmare)
            Piece(s, "Blood", jaw, {0.19f * float(side), 0.005f, 0.08f}, {0.05f, 0.025f, 0.15f}, Color(0.4f, 0, 0),
                  Shape::Box, false);
    }
    // Rotations about Z: +z lifts the right jaw's outer edge, -z the left one's.
    const Vector3 openL{0, 0, 0}, openR{0, 0, 0}, shutL{0, 0, -84}, shutR{0, 0, 84};
    Animation* anim = clipPlayer(trap);
    auto live = std::make_shared<AnimationClip>("BeartrapLive", 1.6f, WrapMode::Loop);
    live->eulerRotation("JawL", {{0, openL}, {0.8f, {0, 0, -6}}, {1.6f, openL}}, Interp::Smooth);
    live->eulerRotation("JawR", {{0, openR}, {0.8f, {0, 0, 6}}, {1.6f, openR}}, Interp::Smooth);
    anim->AddClip(live);
    for (const char* snapName : {"Beartrap", "Beartrap_0"}) {
        auto snap = std::make_shared<AnimationClip>(snapName, 0.12f, WrapMode::ClampForever);
        snap->eulerRotation("JawL", {{0, openL}, {0.12f, shutL}});
        snap->eulerRotation("JawR", {{0, openR}, {0.12f, shutR}});
        anim->AddClip(snap);
    }
    return trap;
}

GameObject* BuildDynamiteTemplate(Scene& s, GameObject* parent) {
    GameObject* d = Point(s, "NewDymanite", parent, {});
    stick(s, d);
    auto* box = d->AddComponent<BoxCollider>();
    box->setSize({0.06f, 0.06f, 0.3f});
    box->setCenter({0, 0, 0.14f});
    auto* body = d->AddComponent<Rigidbody>();
    body->setMass(0.4f);
    body->setContinuous(true);  // thrown at 100 m/s: swept, or it goes through walls
    GameObject* spark = Piece(s, "FuseSpark", d, {0, 0, 0.31f}, {0.05f, 0.05f, 0.05f}, Color(1, 0.8f, 0.3f), Shape::Sphere,
                              false);
    unlit(spark, Color(1, 0.8f, 0.3f));
    return d;
}

GameObject* BuildVethraRagdollTemplate(Scene& s, GameObject* parent) {
    GameObject* r = Point(s, "VethraRagdoll", parent, {});
    r->setLayer(kEnemyRagLayer);
    GameObject* model = Point(s, "VethraTest6", r, {});
    GameObject* mom = Point(s, "OssyneMom", model, {});
    // One body from her feet to the crown of her head, its middle at her hips, leaning a little
    // forward: left alone she topples the way she faced; a shot throws her away from the player.
    GameObject* pelvis = Point(s, "Bip01 Pelvis", mom, {0, 1.0f, 0});
    pelvis->transform().setLocalEulerAngles({6, 0, 0});
    auto* capsule = pelvis->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.27f);
    capsule->setHeight(1.98f);
    auto* body = pelvis->AddComponent<Rigidbody>();
    body->setMass(50);
    body->setDrag(0.2f);
    body->setAngularDrag(1.5f);

    // The dress and her hair fade; the rest of her goes when the fade starts.
    GameObject* dress = Piece(s, "VethraBody", pelvis, {0, -0.15f, 0}, {0.52f, 1.5f, 0.4f}, Color(0.3f, 0.06f, 0.05f),
                              Shape::Capsule, false);
    GameObject* hair = Piece(s, "VethraHair", pelvis, {0, 0.78f, -0.08f}, {0.3f, 0.55f, 0.17f},
                             Color(0.03f, 0.03f, 0.03f), Shape::Box, false);
    std::vector<Ref<GameObject>> parts;
    parts.push_back(Piece(s, "Face", pelvis, {0, 0.84f, 0.02f}, {0.22f, 0.28f, 0.24f}, Color(0.8f, 0.77f, 0.72f),
                          Shape::Sphere, false));
    for (float side : {-1.0f, 1.0f}) {
        GameObject* arm = Piece(s, side < 0 ? "ArmL" : "ArmR", pelvis, {0.3f * side, 0.2f, 0.02f},
                                {0.12f, 0.72f, 0.12f}, Color(0.8f, 0.77f, 0.72f), Shape::Capsule, false);
        arm->transform().setLocalEulerAngles({0, 0, 8 * side});
        parts.push_back(arm);
    }
    // Her bat fallen from her hand, or the witch's broom at Halloween: shown by the fall.
    GameObject* bat = Point(s, "Bat", pelvis, {0.38f, -0.35f, 0.12f});
    bat->transform().setLocalEulerAngles({-20, 0, 0});
    Piece(s, "BatBarrel", bat, {}, {0.08f, 0.8f, 0.08f}, Color(0.5f, 0.36f, 0.2f), Shape::Cylinder, false);
    bat->SetActive(false);
    GameObject* broom = Point(s, "Witch_Broom", pelvis, {0.38f, -0.2f, 0.12f});
    Piece(s, "BroomStick", broom, {0, 0.2f, 0}, {0.04f, 1.3f, 0.04f}, Color(0.42f, 0.3f, 0.16f), Shape::Cylinder, false);
    Piece(s, "BroomTwigs", broom, {0, -0.55f, 0}, {0.2f, 0.35f, 0.2f}, Color(0.55f, 0.45f, 0.2f), Shape::Cylinder, false);
    broom->SetActive(false);
    for (GameObject* o : {model, mom, pelvis, dress, hair}) o->setLayer(kEnemyRagLayer);
    for (auto& p : parts) p->setLayer(kEnemyRagLayer);

    // Her upper half: it touches nothing until she is down, then the thud.
    GameObject* thud = Point(s, "RagDollSounds", pelvis, {0, 0.45f, 0});
    thud->setLayer(kEnemyRagLayer);
    auto* volume = thud->AddComponent<BoxCollider>();
    volume->setIsTrigger(true);
    volume->setSize({0.75f, 0.95f, 0.65f});
    auto* sound = thud->AddComponent<AudioSource>();
    sound->clip = BodyFallSound();
    sound->spatialBlend = 1;
    sound->minDistance = 2;
    sound->maxDistance = 30;
    thud->AddComponent<game::RagDollSounds>();

    // The count until she is back; the day reset knows a hunter is down by its tag.
    GameObject* respawn = Point(s, "VethraRespawn", parent, {});
    respawn->setTag("Vrespawn");
    respawn->AddComponent<game::VethraRespawn>();

    auto* rag = r->AddComponent<game::VethraRagDoll>();
    rag->Bat = bat;
    rag->Witch_Broom = broom;
    rag->VethraRespawn = respawn;
    rag->VethraBody = dress;
    rag->VethraHair = hair;
    rag->VethraParts = parts;
    rag->Fade_Shader = Shader::Find("Fade");
    return r;
}

GameObject* BuildPlayerRagdollTemplate(Scene& s, GameObject* parent) {
    GameObject* r = Point(s, "PlayerRagdoll", parent, {});
    auto* rag = r->AddComponent<game::PlayerRagdoll>();
    // Placed where the player's capsule stood (about a metre up): the body already slumped on the floor.
    GameObject* armature = Point(s, "Armature", r, {});
    GameObject* bone = Point(s, "Bone", armature, {0, -0.85f, 0});
    GameObject* torso = Piece(s, "Torso", bone, {0, 0.15f, -0.3f}, {0.45f, 0.9f, 0.3f}, Color(0.2f, 0.22f, 0.28f),
                              Shape::Capsule, false);
    torso->transform().setLocalEulerAngles({-80, 0, 0});
    GameObject* spine1 = Point(s, "Spine1", bone, {0, 0.6f, 0});
    GameObject* spine2 = Point(s, "Spine2", spine1, {0, 0.3f, 0});
    GameObject* neck = Point(s, "Neck", spine2, {0, 0.3f, 0});
    // The head falls on its own from standing height; the view goes with it.
    GameObject* head = Point(s, "head", neck, {0, 0.1f, 0});
    head->setLayer(kPlayerLayer);
    head->AddComponent<SphereCollider>()->setRadius(0.12f);
    auto* headBody = head->AddComponent<Rigidbody>();
    headBody->setMass(5);
    GameObject* camObj = Point(s, "Camera", head, {0, 0.02f, 0.05f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->nearClipPlane = 0.02f;
    cam->farClipPlane = 200;
    camObj->AddComponent<AudioListener>();
    auto* stylizer = camObj->AddComponent<RetroStylizer>();
    stylizer->setEnabled(false);
    GameObject* lighter = Point(s, "LighterLight", camObj, {0.1f, -0.05f, 0.2f});
    auto* flame = lighter->AddComponent<Light>();
    flame->color = Color(1, 0.7f, 0.35f);
    flame->range = 5;
    lighter->SetActive(false);
    rag->Head = head;
    rag->Camera = camObj;
    rag->Stylizer = stylizer;
    rag->LighterLight = lighter;
    return r;
}

void FillDiskSteam(Scene& s, GameObject* steam) {
    // Thin translucent sheets at different turns, rising and spreading as they fade.
    constexpr float kPeriod = 2.4f;
    constexpr int kPuffs = 4;
    auto rise = std::make_shared<AnimationClip>("Steam", kPeriod, WrapMode::Loop);
    for (int i = 0; i < kPuffs; ++i) {
        const std::string name = "SteamPuff" + std::to_string(i);
        GameObject* puff = Piece(s, name, steam, {}, {0.3f, 0.3f, 0.01f}, Color(0.9f, 0.9f, 0.92f, 0.3f), Shape::Box, false);
        auto look = std::make_shared<Material>("Fade");
        look->name = "DiskSteam";
        look->setColor(Color(0.9f, 0.9f, 0.92f, 0.3f));
        auto* r = puff->GetComponent<MeshRenderer>();
        r->setSharedMaterial(look);
        r->castShadows = false;
        r->receiveShadows = false;
        puff->transform().setLocalEulerAngles({0, 45.0f * float(i), 0});
        // Each sheet starts a quarter period after the one before, so the column never empties.
        const float off = kPeriod * float(i) / kPuffs;
        const float x = 0.08f * float((i % 2) * 2 - 1);
        std::vector<Key<Vector3>> pos, size;
        std::vector<Key<Color>> col;
        // (time, height share) keys; the jump from the top back to the basin falls where the sheet is clear
        std::vector<std::pair<float, float>> phases;
        if (off <= 0) {
            phases = {{0, 0}, {kPeriod, 1}};
        } else {
            const float p0 = 1 - off / kPeriod;
            phases = {{0, p0}, {off - 0.001f, 1}, {off, 0}, {kPeriod, p0}};
        }
        for (auto [t, phase] : phases) {
            pos.push_back({t, {x * phase, 0.9f * phase, 0}});
            size.push_back({t, Vector3{0.2f, 0.2f, 0.01f} * (1 + 1.5f * phase)});
            col.push_back({t, Color(0.9f, 0.9f, 0.92f, 0.35f * (1 - phase))});
        }
        rise->position(name, pos);
        rise->scale(name, size);
        rise->color(name, col);
    }
    auto* anim = steam->GetComponent<Animation>() ? steam->GetComponent<Animation>() : steam->AddComponent<Animation>();
    anim->AddClip(rise);
    anim->clip = "Steam";
    anim->playAutomatically = true;
}

}  // namespace hh::content::hunters
