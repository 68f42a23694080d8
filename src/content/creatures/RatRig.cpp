/*
 * Assembles the rat under the enemies' parent: it looks up the scene's managers, builds the
 * figure, adds the components and then fills in the references of the AI and its eye. The figure
 * comes before the eye, the drop point and the mouth models, because those hang on its head and
 * move with it. A manager that is not found leaves its reference null, and the rat is still built.
 * The last step hands the finished root to the game controller.
 */
#include "content/RigParts.h"
#include "content/creatures/RatRig.h"

#include <memory>
#include <string>

#include "content/creatures/RatParts.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/items/ItemLooks.h"
#include "content/menuset/SetPieces.h"
#include "creatures/AI_Rat.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/HunterSteps.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace rat;
using sets::Point;

namespace {

/// The touch reaches a little past its nose and whiskers. [Units: m]
constexpr float kTouchRadius = 0.45f;
/// The carried items are shown at this size in its mouth.
constexpr float kMouthScale = 0.6f;

/// One model per item, held crosswise in the teeth, each hidden until carried.
std::vector<Ref<GameObject>> mouthModels(Scene& s, GameObject* mouth) {
    // The list is indexed by item id, so an id without a look still gets an entry, named
    // "Item_Rat"; skipping it would shift the models after it.
    std::vector<Ref<GameObject>> models;
    for (int id = 0; id < game::kItemCount; ++id) {
        const ItemLook* look = LookOf(id);
        GameObject* m = Point(s, (look ? look->templateName : std::string("Item")) + "_Rat", mouth, {});
        m->transform().setLocalEulerAngles({0, 90, 0});
        m->transform().setLocalScale({kMouthScale, kMouthScale, kMouthScale});
        AddItemModel(*m, id);
        m->SetActive(false);
        models.push_back(m);
    }
    return models;
}

}  // namespace

void AttachRat(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* items = s.FindObjectOfType<game::ItemsManager>(true);
    auto* pick = s.FindObjectOfType<game::PickUp>(true);
    GameObject* all = gc && gc->ALLEnemy ? gc->ALLEnemy.get() : Existing(s, "ALLEnemy");

    GameObject* root = s.CreateObject("Rat", all);
    // Switched off before the AI goes on, because its agent, clips and references follow much
    // later. Nothing here switches it on again.
    root->SetActive(false);
    auto* ai = root->AddComponent<game::AI_Rat>();
    RatFigure fig = BuildRatFigure(s, root);
    auto* clips = root->AddComponent<Animation>();
    AddRatClips(*clips);
    clips->clip = "Idle2";
    auto* squeal = root->AddComponent<AudioSource>();
    squeal->clip = SquealSound();
    squeal->spatialBlend = 1;
    squeal->minDistance = 2;
    squeal->maxDistance = 30;
    // The steps have their own source, so the patter fades out by 12 m while the squeal carries to
    // 30 m.
    auto* feet = root->AddComponent<AudioSource>();
    feet->spatialBlend = 1;
    feet->maxDistance = 12;
    auto* steps = root->AddComponent<game::HunterSteps>();
    steps->Steps = RatSteps();
    steps->Source = feet;
    steps->Volume = 0.7f;

    // The body the weapons hit; it moves as the agent carries it, so its touch meets what lies still.
    auto* box = root->AddComponent<BoxCollider>();
    // Covers head and trunk, from 0.02 to 0.32 above the floor and from z -0.355 to 0.395. The
    // tail, which runs back past -0.7, is left out.
    box->setSize({0.3f, 0.3f, 0.75f});
    box->setCenter({0, 0.17f, 0.02f});
    root->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.25f;
    agent->height = 0.4f;
    agent->acceleration = 30;
    agent->angularSpeed = 720;
    agent->stoppingDistance = 0.3f;

    GameObject* eye = Point(s, "RatEye", fig.head, {0, 0.05f, 0.12f});
    Camera* eyeCam = EyeCamera(*eye, 80, 30);
    GameObject* dropPos = Point(s, "DropPos", fig.head, {0, 0.1f, 0.3f});
    ai->All_RatObj = mouthModels(s, fig.mouth);
    // Has to follow the eye, the drop point and the mouth models so that they get the layer too,
    // and to precede RatTrigger, which needs a different one.
    SetLayerDeep(root, layers::Enemy);
    // Its touch spans more than its body and must stop no ray.
    GameObject* touch = Point(s, "RatTrigger", root, {0, 0.2f, 0.1f});
    auto* sphere = touch->AddComponent<SphereCollider>();
    // Centred 0.1 ahead of the root, the sphere reaches z 0.55, about 0.1 beyond the nose.
    sphere->setRadius(kTouchRadius);
    sphere->setIsTrigger(true);
    touch->setLayer(layers::IngnoreRaycast);

    ai->PlayerManager = pm;
    ai->DropPos = dropPos;
    ai->GameControll = gc;
    ai->PickUp = pick;
    ai->ItemsManager = items;
    ai->Shake = gc ? gc->CameraShake : Ref<CameraShaker>();
    ai->AI = agent;
    ai->PlayerLastPos = Existing(s, "PlayerLastPos");
    if (auto* house = s.findSystem<HouseIndex>()) {
        ai->AllSearchPos = house->list("AI_Rat.AllSearchPos");
        ai->AllFloor1Pos = house->list("AI_Rat.AllFloor1Pos");
        ai->AllFloor2Pos = house->list("AI_Rat.AllFloor2Pos");
        ai->AllCellarPos = house->list("AI_Rat.AllCellarPos");
    }
    // The first search point is also the starting place. With no list, or an empty first entry,
    // the rat stays where it was created.
    if (!ai->AllSearchPos.empty() && ai->AllSearchPos[0])
        root->transform().setPosition(ai->AllSearchPos[0]->transform().position());

    auto* sight = eye->AddComponent<game::All_CamSeePlayer>();
    // The monster's eye uses this same component with IsMonster set; the flag and the AI reference
    // must name the same creature.
    sight->isRat = true;
    sight->AI_Rat = ai;
    sight->PlayerManager = pm;
    sight->Tavik_Helper = helper;
    sight->BaseCam = eyeCam;
    sight->PlayerCam = pm ? pm->P_Cam : Ref<GameObject>();

    if (gc) gc->All_EvilRat = root;
}

}  // namespace hh::content
