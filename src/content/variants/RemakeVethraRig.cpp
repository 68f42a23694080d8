// The Remake hunter as the house carries her: Vethra's figure in a stained
// white dress, her clips with the blow "Attact" and the throw "tomato" (its
// clip event throws the tomato), her hand that shows what she picked up, the
// trigger with which she picks items up, her eye, door ray and split body.
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/hunters/VethraParts.h"
#include "content/items/ItemLooks.h"
#include "content/UiSprites.h"
#include "content/menuset/SetPieces.h"
#include "content/variants/VariantParts.h"
#include "content/variants/VariantRig.h"
#include "content/variants/VariantRigParts.h"
#include "escape/AnimationEvents.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hazards/Tomato.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/HunterSteps.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace variants;
using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

/// Her dress is white and blood-stained, her skin grey: Vethra, but wrong.
void recolour(GameObject* model) {
    static const Color dress(0.82f, 0.8f, 0.76f), skin(0.62f, 0.64f, 0.62f);
    for (const char* path : {"Hips/Skirt", "Hips/Spine/Chest"})
        if (GameObject* p = ChildOf(model, path))
            if (auto* r = p->GetComponent<MeshRenderer>()) r->material()->setColor(dress);
    for (const char* path : {"Hips/Spine/Neck/Head/Face", "Hips/Spine/ShoulderL/ArmL", "Hips/Spine/ShoulderR/ArmR"})
        if (GameObject* p = ChildOf(model, path))
            if (auto* r = p->GetComponent<MeshRenderer>()) r->material()->setColor(skin);
    // The stain hangs on the spine bone, so it moves with her when a clip bends her body.
    if (GameObject* chest = ChildOf(model, "Hips/Spine"))
        Piece(model->scene(), "BloodStain", chest, {0.05f, 0.25f, 0.15f}, {0.25f, 0.3f, 0.02f}, Color(0.45f, 0.02f, 0.02f),
              Shape::Box, false);
}

/// Her clips: Vethra's, with her blow and her throw under their own names.
void addClips(Animation& body) {
    // Vethra's clips must be in place first: the two lookups below take "Hit" and "VethraDynamite"
    // from them, and a missing one just leaves its counterpart out.
    hunters::AddVethraClips(body);
    if (AnimationState* hit = body.state("Hit")) body.AddClip(std::make_shared<AnimationClip>(hit->clip()), "Attact");
    if (AnimationState* dyn = body.state("VethraDynamite")) {
        // The event goes on a copy, so the dynamite clip she also carries does not throw a tomato.
        auto tomato = std::make_shared<AnimationClip>(dyn->clip());
        // The tomato leaves her hand as the arm whips over.
        tomato->event(0.7f, "ShootTomato");
        body.AddClip(tomato, "tomato");
    }
}

GameObject* tomatoTemplate(Scene& s, GameObject* parent) {
    GameObject* t = Piece(s, "Tomato", parent, {}, {0.09f, 0.09f, 0.09f}, Color(0.8f, 0.08f, 0.04f), Shape::Sphere, false);
    auto* ball = t->AddComponent<SphereCollider>();
    ball->setRadius(0.3f);  // splats on the view it is made at
    ball->setIsTrigger(true);
    auto* body = t->AddComponent<Rigidbody>();
    // Gravity would bend the throw downwards; without it the ball keeps to its line.
    body->setUseGravity(false);
    t->AddComponent<game::Tomato>();
    t->setLayer(layers::TriggerObj);
    return t;
}

/// The tomato's splat over the player's view: it runs in with "Show" and drips away with "Close".
GameObject* tomatoSplat(Scene& s) {
    // The splat joins the other screen flashes when that object exists, otherwise it hangs
    // directly under the canvas.
    GameObject* flashes = s.FindByPath("UI/All_Bloom");
    GameObject* o = s.CreateObject("TomatoImage", flashes ? flashes : Existing(s, "Canvas"));
    o->AddComponent<RectTransform>()->Stretch();
    auto* image = o->AddComponent<Image>();
    // Alpha starts at 0, so the stretched image covers the view unseen until "Show" plays.
    image->color = Color{0.75f, 0.08f, 0.03f, 0};
    image->sprite = VignetteSprite(s);
    // The image fills its parent, so as a raycast target it would take the taps meant for the
    // controls beneath it.
    image->raycastTarget = false;
    auto* clips = o->AddComponent<Animation>();
    clips->playAutomatically = false;
    auto show = std::make_shared<AnimationClip>("Show", 0.15f);
    // "Show" ends at alpha 0.85 and "Close" begins there, so the splat does not jump when one
    // follows the other. Change both together.
    show->alpha("", {{0, 0}, {0.15f, 0.85f}});
    clips->AddClip(show);
    auto close = std::make_shared<AnimationClip>("Close", 1.5f);
    close->alpha("", {{0, 0.85f}, {1.5f, 0}});
    clips->AddClip(close);
    return o;
}

}  // namespace

// Builds the hunter in the scene and wires her up: first the figure, colliders, eye and hand, then
// the templates, and last the references between her AI, the eye and the managers. Managers that
// are not found are passed on as null, and the steps that write into one check it first.
game::AI_RemakeVethra* AttachRemakeVethra(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* audio = s.FindObjectOfType<game::AudioManager>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* music = s.FindObjectOfType<game::HutingMusic>(true);
    auto* items = s.FindObjectOfType<game::ItemsManager>(true);
    auto* pick = s.FindObjectOfType<game::PickUp>(true);
    GameObject* player = gc && gc->Player ? gc->Player.get() : Existing(s, "Player");
    GameObject* followPoint = ChildOf(player, "FollowPoint");
    GameObject* playerCam = pm && pm->P_Cam ? pm->P_Cam.get() : nullptr;
    if (audio) {
        // Only empty slots are filled, so a sound that was already assigned stays.
        if (!audio->RemakeVethraHit) audio->RemakeVethraHit = RemakeHitSound();
        if (!audio->RemakeVethraBed) audio->RemakeVethraBed = RemakeBedSound();
    }

    // An object the controller already holds is reused and keeps its place and active state.
    // Otherwise a new one is made and switched off before any component is added to it.
    GameObject* r = gc && gc->RemakeVethra ? gc->RemakeVethra.get() : nullptr;
    if (!r) {
        GameObject* all = gc && gc->ALLEnemy ? gc->ALLEnemy.get() : Existing(s, "ALLEnemy");
        r = s.CreateObject("RemakeVethra", all);
        r->SetActive(false);
    }
    r->setTag("RemakeVethra");
    auto* ai = r->AddComponent<game::AI_RemakeVethra>();

    hunters::VethraFigure fig = hunters::BuildVethraFigure(s, r);
    recolour(fig.model);
    auto* body = fig.model->AddComponent<Animation>();
    addClips(*body);
    body->clip = "idle";
    auto* feet = fig.model->AddComponent<AudioSource>();
    feet->spatialBlend = 1;
    feet->maxDistance = 40;
    auto* steps = fig.model->AddComponent<game::HunterSteps>();
    steps->Steps = hunters::VethraSteps();
    steps->Source = feet;
    steps->Volume = 0.8f;
    auto* voice = r->AddComponent<AudioSource>();
    voice->spatialBlend = 1;
    voice->minDistance = 2;
    voice->maxDistance = 30;
    NavMeshAgent* agent = HunterAgent(*r, hunters::kVethraHeight);

    // Her own body takes the weapons' hits; a wider trigger around it picks up loose items.
    auto* capsule = r->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.32f);
    capsule->setHeight(hunters::kVethraHeight);
    // Half the height as centre puts the capsule's lower end at her feet, where the object's
    // origin lies.
    capsule->setCenter({0, hunters::kVethraHeight / 2, 0});
    auto* reach = r->AddComponent<BoxCollider>();
    reach->setIsTrigger(true);
    // With its centre at 0.6 the box runs from the floor to 1.2 m, and 0.55 m out to each side.
    // DropPos, 0.8 m behind her, therefore lies 0.25 m beyond it.
    reach->setSize({1.1f, 1.2f, 1.1f});
    reach->setCenter({0, 0.6f, 0});
    GameObject* hitBody = Point(s, "AnimaControll", r, {});
    hitBody->setTag("RemakeVethra");

    // The eye is a child of the head, so her sight turns with the head as the clips move it.
    GameObject* eye = Point(s, "RemakeVethraEye", fig.head, {0, 0.12f, 0.14f});
    Camera* eyeCam = EyeCamera(*eye, 60, 40);
    GameObject* doorRay = Point(s, "DoorRay", r, {0, 1.1f, 0.3f});

    // What she holds shows in her hand; the player takes it back from "RemakeHand".
    GameObject* hand = Point(s, "RemakeHand", fig.handR, {0, -0.1f, 0.1f});
    auto* grip = hand->AddComponent<BoxCollider>();
    grip->setIsTrigger(true);
    grip->setSize({0.35f, 0.35f, 0.35f});
    // The index in this list is the item id: one hidden model is added per id, in rising order, so
    // entry 3 is "HandObj3". Skipping an id would shift all later ones.
    std::vector<Ref<GameObject>> held;
    for (int id = 0; id < game::kItemCount; ++id) {
        GameObject* shown = Point(s, "HandObj" + std::to_string(id), hand, {});
        AddItemModel(*shown, id);
        shown->transform().setLocalScale(Vector3::one() * 0.6f);
        shown->SetActive(false);
        held.push_back(shown);
    }
    // This comes after the hand and its item models are built, so that they get the enemy layer
    // too. The tomato is made later under another parent and keeps its trigger layer.
    SetLayerDeep(r, layers::Enemy);

    GameObject* prefabs = Existing(s, "RemakePrefabs");
    if (!prefabs) prefabs = Point(s, "RemakePrefabs", nullptr, {0, -34, 0});
    // The holder is off, so the templates under it stay inactive in the scene and serve only as
    // sources for copies.
    prefabs->SetActive(false);
    // If the scene has no "VethraRespawn", null is passed and the builder makes a respawn template
    // under the same holder.
    GameObject* split = BuildBodySplitTemplate(s, prefabs, Existing(s, "VethraRespawn"));
    GameObject* tomato = tomatoTemplate(s, prefabs);

    // This sits on the model beside the Animation whose "tomato" clip raises "ShootTomato". The
    // hand and the tomato's Rigidbody set below are what that throw needs.
    auto* events = fig.model->AddComponent<game::AnimationEvents>();
    events->PlayerManager = pm;
    events->GameControll = gc;
    events->AudioManager = audio;
    events->Tavik_Helper = helper;
    events->PlayerCam = playerCam;
    events->BaseCam = playerCam;
    events->GroundCheck = feet;
    events->VethraHandTomato = fig.handR;
    events->Tomato = tomato->GetComponent<Rigidbody>();

    ai->GameControll = gc;
    ai->AudioManager = audio;
    ai->Tavik_Helper = helper;
    ai->AI = agent;
    ai->PlayerManager = pm;
    ai->HurtingMusic = music;
    ai->ItemsManager = items;
    ai->PickUp = pick;
    ai->Animation_Ani = body;
    // The same names fill two message sets; only the last argument differs, false for the plain
    // fall and true for the shot one.
    ai->RagdollText = DownMessages(s, gc, "RemakeVethra", "Vethra", "She", "维瑟拉", "ヴェスラ", false);
    ai->ShotRagdollText = DownMessages(s, gc, "RemakeVethra", "Vethra", "She", "维瑟拉", "ヴェスラ", true);
    ai->SplitBody = split;
    ai->AnimaControll = hitBody;
    ai->DoorRay = doorRay;
    ai->Player = player;
    ai->PlayerLastPos = Existing(s, "PlayerLastPos");
    ai->FollowPoint = followPoint;
    // Behind her, outside her reach: she walks away from what she puts down.
    ai->DropPos = Point(s, "DropPos", r, {0, 0.3f, -0.8f});
    ai->All_HandObj = held;
    // Without a house index both position lists stay as they are, and the placement below is
    // skipped if there is no restart point.
    if (auto* house = s.findSystem<HouseIndex>()) {
        ai->AllSearchPos = house->list("AI_RemakeVethra.AllSearchPos");
        ai->VethraRestartPos = house->list("AI_RemakeVethra.VethraRestartPos");
    }
    // She starts at the first restart point, so this has to follow the filling of the list. An
    // empty list or a null first entry leaves her where she is.
    if (!ai->VethraRestartPos.empty() && ai->VethraRestartPos[0])
        r->transform().setPosition(ai->VethraRestartPos[0]->transform().position());

    // The eye's watcher is told which hunter it serves by the flag together with the matching AI
    // reference. It compares her own eye camera with the player's, so both are handed over.
    auto* sight = eye->AddComponent<game::All_CamSeePlayer>();
    sight->isRemakeVethra = true;
    sight->AI_RemakeVethra = ai;
    sight->PlayerManager = pm;
    sight->Tavik_Helper = helper;
    sight->BaseCam = eyeCam;
    sight->PlayerCam = playerCam;

    if (pick) pick->AI_RemakeVethra = ai;
    // The splat is built only when the player has none, so an existing image is neither replaced
    // nor doubled.
    if (pm && !pm->TomatoImage) pm->TomatoImage = tomatoSplat(s);
    if (gc) {
        // From here the controller knows her and her eye; a later lookup through it finds this
        // object instead of creating another.
        gc->RemakeVethra = r;
        gc->RemakeVethraEye = eye;
    }
    return ai;
}

// Both hunters are built before they are linked, since each holds a reference to the other. If one
// is missing, the other's reference is set to null.
void AttachOtherHunters(Scene& s) {
    game::AI_Vovuvad* vovuvad = AttachVovuvad(s);
    game::AI_RemakeVethra* remake = AttachRemakeVethra(s);
    if (vovuvad) vovuvad->AI_RemakeVethra = remake;
    if (remake) remake->AI_Vovuvad = vovuvad;
}

}  // namespace hh::content
