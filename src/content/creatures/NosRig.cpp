#include "content/RigParts.h"
#include "content/creatures/NosRig.h"

#include <memory>
#include <string>

#include "content/creatures/NosParts.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "creatures/AI_NosMonster.h"
#include "creatures/Nos.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/HunterSteps.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace nos;
using sets::Point;

namespace {

/// Where it stands while it eats: just in front of the player's face, on the player's floor.
void mealPlaces(Scene& s, GameObject* player, game::AI_NosMonster& ai) {
    if (!player) return;
    const float scale = player->transform().localScale().y > 0 ? player->transform().localScale().y : 1;
    const float feet = game::PlayerManager::kStandCenterY - game::PlayerManager::kStandHeight / 2;
    ai.NosPos = Point(s, "NosPos", player, {0, feet, 1.15f / scale});
    ai.NosLookat = Point(s, "NosLookat", player, {0, feet, 0});
}

}  // namespace

void AttachNosMonster(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* audio = s.FindObjectOfType<game::AudioManager>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    GameObject* player = gc && gc->Player ? gc->Player.get() : Existing(s, "Player");
    GameObject* all = gc && gc->ALLEnemy ? gc->ALLEnemy.get() : Existing(s, "ALLEnemy");

    GameObject* root = s.CreateObject("Nosferatu", all);
    NosFigure fig = BuildNosFigure(s, root);
    auto* animator = fig.model->AddComponent<Animator>();
    AddNosStates(*animator);
    // Its steps crunch from its feet, the gravel steps taken in turn: a draw from the game's one
    // generator at every footfall would make the rest of the game hang on how far it walks.
    auto* feet = fig.model->AddComponent<AudioSource>();
    feet->spatialBlend = 1;
    feet->maxDistance = 25;
    auto* steps = fig.model->AddComponent<game::HunterSteps>();
    if (audio) steps->Steps = audio->GrusStep;
    steps->Source = feet;
    steps->Volume = 0.9f;
    auto* voice = root->AddComponent<AudioSource>();
    voice->spatialBlend = 1;
    voice->minDistance = 3;
    voice->maxDistance = 45;

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = kHeight;
    agent->acceleration = 14;
    agent->angularSpeed = 300;
    agent->stoppingDistance = 0.8f;
    // Last, so that when it wakes it finds its agent and its child's animator.
    auto* ai = root->AddComponent<game::AI_NosMonster>();

    GameObject* hitBody = Point(s, "NosMonsterHoder", root, {});
    auto* capsule = hitBody->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.34f);
    capsule->setHeight(kHeight);
    capsule->setCenter({0, kHeight / 2, 0});

    // Its breath carries a few rooms: the player hears it near before seeing it.
    auto* breath = fig.head->AddComponent<AudioSource>();
    breath->clip = BreathSound();
    breath->loop = true;
    breath->playOnAwake = true;
    breath->volume = 0.7f;
    breath->spatialBlend = 1;
    breath->minDistance = 1.5f;
    breath->maxDistance = 12;

    GameObject* eye = Point(s, "NosCam", fig.head, {0, 0.17f, 0.14f});
    Camera* eyeCam = EyeCamera(*eye, 70, 40);
    SetLayerDeep(root, layers::Enemy);

    ai->Tavik_Helper = helper;
    ai->GameControll = gc;
    ai->PlayerManager = pm;
    ai->PlayerLastPos = Existing(s, "PlayerLastPos");
    ai->Roar = RoarSound();
    ai->GetHurtS = HurtSound();
    ai->ReStartPos = Existing(s, "NosReStartPos");
    mealPlaces(s, player, *ai);
    if (auto* house = s.findSystem<HouseIndex>()) ai->All_SearchPos = house->list("AI_NosMonster.All_SearchPos");
    if (GameObject* home = ai->ReStartPos.get()) root->transform().setPosition(home->transform().position());

    auto* sight = eye->AddComponent<game::All_CamSeePlayer>();
    sight->IsMonster = true;
    sight->AI_NosMonster = ai;
    sight->PlayerManager = pm;
    sight->Tavik_Helper = helper;
    sight->BaseCam = eyeCam;
    sight->PlayerCam = pm ? pm->P_Cam : Ref<GameObject>();

    if (gc) gc->NosMonster = ai;
}

namespace {

/// The figure in one mesh, in the unit box of its bone, so the one renderer that fades takes all of it: a body in rags, a bald
/// head, arms spread as the chains held them.
std::shared_ptr<const Mesh> figureMesh(const Vector3& box) {
    auto m = std::make_shared<Mesh>();
    m->name = "NosFigure";
    auto add = [&](const Mesh& part, Vector3 at, Vector3 size) {
        const auto base = uint32_t(m->vertices.size());
        for (const Vector3& v : part.vertices) m->vertices.push_back({v.x * size.x + at.x, v.y * size.y + at.y, v.z * size.z + at.z});
        for (const Vector3& n : part.normals) m->normals.push_back(n);
        for (uint32_t t : part.triangles) m->triangles.push_back(base + t);
    };
    const Mesh& cube = *Mesh::Box();
    const Mesh& ball = *Mesh::Sphere();
    const float h = box.y;
    add(cube, {0, -0.1f * h, 0}, {box.x * 0.8f, h * 0.62f, box.z * 0.8f});      // body
    add(ball, {0, 0.36f * h, 0.02f}, {box.x * 0.55f, h * 0.17f, box.z * 0.8f});  // head
    add(cube, {-0.5f * box.x, 0.2f * h, 0}, {box.x * 0.9f, h * 0.06f, box.z * 0.35f});  // arms out to the chains
    add(cube, {0.5f * box.x, 0.2f * h, 0}, {box.x * 0.9f, h * 0.06f, box.z * 0.35f});
    m->Apply();
    return m;
}

}  // namespace

void AttachChainedFigure(Scene& s) {
    GameObject* figure = s.FindByPath("ChainedFigure/Nos");
    if (!figure) return;
    Transform* boneT = figure->transform().Find("Bip01");
    GameObject* bone = boneT ? &boneT->gameObject() : nullptr;
    auto* nos = figure->AddComponent<game::Nos>();
    nos->Fade_Shader = Shader::Find("Fade");
    if (!bone) return;
    // Heavy enough that the push throws it at the player, not through the wall behind them.
    if (auto* body = bone->GetComponent<Rigidbody>()) body->setMass(20);
    // The house draws the bone as a box on its own scale; the figure is made in that box.
    if (auto* filter = bone->GetComponent<MeshFilter>()) filter->mesh = figureMesh({1, 1, 1});
    nos->ren1 = bone->GetComponent<MeshRenderer>();
}

}  // namespace hh::content
