// Vovuvad as the house carries him: his figure and clips on the model (with
// the clip events of his steps and of his shot), his voice, agent, eye,
// back eye and door ray, his cane or gun, the templates he leaves behind,
// his bed with the sleeping figure, its bell and snore, the radio and its
// song, and the trigger by his room that gives him back a lost gun.
#include <cmath>

#include "content/hazards/HazardParts.h"
#include "content/hunters/BackEyeReach.h"
#include "content/items/ItemLooks.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "content/variants/VariantParts.h"
#include "content/variants/VariantRig.h"
#include "content/variants/VariantRigParts.h"
#include "escape/AnimationEvents.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/AI_BedVovuvad.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/EnemyBackEYE.h"
#include "hunters/HunterSteps.h"
#include "hunters/VovuvadPickUpGun.h"
#include "platform/anim/Animation.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "player/ItemNum.h"
#include "player/ItemsManager.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace variants;
using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

/// His shot: a small fast body; the kill is the clip event, the pellet only flies.
GameObject* buildShotTemplate(Scene& s, GameObject* parent) {
    GameObject* shot = Point(s, "VovuvadAmmo", parent, {});
    auto* ball = shot->AddComponent<SphereCollider>();
    ball->setRadius(0.02f);
    // A trigger reports contact without pushing what it meets, and with gravity off below the
    // pellet keeps a straight line.
    ball->setIsTrigger(true);
    auto* body = shot->AddComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setMass(0.05f);
    shot->setLayer(layers::TriggerObj);
    return shot;
}

constexpr int kShotgunItem = 9, kKeyItem = 14;  // ItemsID::OldShotgun, ItemsID::SecurityKey

/// A prop the player can take as the item `id`: its look, the box the interaction ray meets, its number.
GameObject* asItem(Scene& s, GameObject* prop, GameObject* parent, const char* name, const Vector3& at, int id) {
    // A prop already on the bed keeps its place in the world when it changes parent, so `at`
    // counts only for one made here. Its old children and its own renderer go before AddItemModel
    // runs; clearing them afterwards could take the new look away too.
    if (prop) {
        prop->transform().SetParent(&parent->transform(), true);
        for (GameObject* c : prop->children()) s.Destroy(c);
        if (auto* r = prop->GetComponent<Renderer>()) r->setEnabled(false);
    } else {
        prop = Point(s, name, parent, at);
    }
    AddItemModel(*prop, id);
    prop->setTag("Items");
    prop->setLayer(layers::TriggerObj);
    // Reuses a collider the prop brought along, so the item ends up with one box rather than two.
    auto* box = prop->GetComponent<BoxCollider>() ? prop->GetComponent<BoxCollider>() : prop->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    if (const ItemLook* look = LookOf(id)) {
        box->setSize(look->box);
        // Half the height up, so the box stands on the prop's origin instead of straddling it: a
        // box 0.2 high covers 0 to 0.2. An item without a look keeps the box as it was.
        box->setCenter({0, look->box.y / 2, 0});
    }
    prop->AddComponent<game::ItemNum>()->ItemID = id;
    prop->SetActive(false);
    return prop;
}

/// The sleeping figure on the bed: head and beard on the pillow, breathing; the bell on the night table.
void dressBed(Scene& s, GameObject* bed, game::AI_Vovuvad* walker, GameObject* vovuvad) {
    GameObject* body = ChildOf(bed, "VovuvadOnBed");
    if (!body) {
        body = Piece(s, "VovuvadOnBed", bed, {0, 0.2f, 0}, {0.6f, 1.7f, 0.6f}, Color(0.52f, 0.42f, 0.28f), Shape::Capsule);
        body->transform().setLocalEulerAngles({90, 0, 0});
    }
    body->setLayer(layers::Enemy);
    // Head and beard hang under this point because both clips below move "Sleeper" by name; the
    // body stays still. The keys are offsets around zero, so the point has to sit at the bed's
    // origin.
    GameObject* sleeper = Point(s, "Sleeper", bed, {});
    Piece(s, "SleepingHead", sleeper, {0, 0.3f, -0.85f}, {0.26f, 0.26f, 0.3f}, Color(0.72f, 0.58f, 0.5f), Shape::Sphere, false);
    Piece(s, "SleepingBeard", sleeper, {0, 0.4f, -0.7f}, {0.22f, 0.14f, 0.18f}, Color(0.88f, 0.87f, 0.82f), Shape::Sphere,
          false);
    auto* clips = bed->AddComponent<Animation>();
    clips->playAutomatically = false;
    auto sleeping = std::make_shared<AnimationClip>("sleeping", 3.2f, WrapMode::Loop);
    sleeping->position("Sleeper", {{0, {0, 0, 0}}, {1.6f, {0, 0.04f, 0}}, {3.2f, {0, 0, 0}}}, Interp::Smooth);
    clips->AddClip(sleeping);
    auto shock = std::make_shared<AnimationClip>("sleepingElectric", 2.5f, WrapMode::Once);
    std::vector<Key<Vector3>> jolts;
    // Twenty-one keys 0.125 s apart fill exactly the 2.5 s of the clip. Odd keys throw him right
    // and up, even ones left and down, which makes the shaking.
    for (int i = 0; i <= 20; ++i) jolts.push_back({0.125f * float(i), {i % 2 ? 0.03f : -0.03f, i % 2 ? 0.05f : 0, 0}});
    shock->position("Sleeper", jolts);
    clips->AddClip(shock);

    auto* snore = sleeper->AddComponent<AudioSource>();
    snore->clip = SnoreSound();
    snore->loop = true;
    // The bed is switched off at the end of this function, so the snore begins when the bed is
    // shown. The bell gets neither loop nor playOnAwake here and waits for someone to ring it
    // through `ai->Bell`.
    snore->playOnAwake = true;
    snore->spatialBlend = 1;
    snore->maxDistance = 18;
    GameObject* clock = Point(s, "Bell", bed, {1.1f, -0.1f, -0.9f});
    Piece(s, "ClockBody", clock, {}, {0.12f, 0.12f, 0.06f}, Color(0.7f, 0.15f, 0.1f), Shape::Cylinder, false);
    auto* bell = clock->AddComponent<AudioSource>();
    bell->clip = BellSound();
    bell->spatialBlend = 1;
    bell->maxDistance = 45;

    auto* ai = bed->AddComponent<game::AI_BedVovuvad>();
    // The bed's AI holds both the walking AI and his object, since the sleeper and the walker are
    // separate figures.
    ai->AI_Vovuvad = walker;
    ai->Body = body;
    ai->Vovuvad = vovuvad;
    ai->Anima = clips;
    ai->Bell = bell;
    // The gun and the key he sleeps with lie on the bed for the player to take: under "Bed", so a
    // taken one is only hidden and can lie there again at his next nap.
    GameObject* onBed = Point(s, "Bed", bed, {});
    ai->ShotGun = asItem(s, ChildOf(bed, "BedShotGun"), onBed, "BedShotGun", {0.9f, -0.2f, 0.5f}, kShotgunItem);
    ai->SecurityKey = asItem(s, ChildOf(bed, "BedSecurityKey"), onBed, "BedSecurityKey", {-0.9f, -0.1f, 0.5f}, kKeyItem);
    // The sleeper starts hidden, together with his snore, bell and items.
    bed->SetActive(false);
}

/// The radio's song: playing from the start each time the radio is shown again.
void tuneRadio(Scene& s, GameObject* radio) {
    GameObject* song = ChildOf(radio, "VethrasHouseSong");
    if (!song) song = Point(s, "VethrasHouseSong", radio, {});
    // The scene may already carry the song object or its source; either is reused, so the radio
    // does not play two songs at once.
    auto* source = song->GetComponent<AudioSource>() ? song->GetComponent<AudioSource>() : song->AddComponent<AudioSource>();
    source->clip = RadioSong();
    source->loop = true;
    source->playOnAwake = true;
    source->spatialBlend = 1;
    source->minDistance = 2;
    source->maxDistance = 20;
    source->volume = 0.6f;
}

/// Around his feet: a lost shotgun he walks over is his again.
void gunBackTrigger(Scene& s, game::AI_Vovuvad* walker) {
    // A child of the walker, so the zone moves with him. The box reaches 0.6 to each side and from
    // the floor to 0.8.
    GameObject* zone = Point(s, "VovuvadPickUpGun", &walker->gameObject(), {});
    auto* box = zone->AddComponent<BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({1.2f, 0.8f, 1.2f});
    box->setCenter({0, 0.4f, 0});
    // Keeps rays from stopping at this box around his legs. It holds because the zone is made
    // after AttachVovuvad has put his whole figure on the Enemy layer.
    zone->setLayer(layers::IngnoreRaycast);
    auto* sound = zone->AddComponent<AudioSource>();
    sound->clip = GunBackSound();
    sound->spatialBlend = 1;
    zone->AddComponent<game::VovuvadPickUpGun>()->AI_Vovuvad = walker;
}

}  // namespace

// Works in a fixed order: find the shared objects, build his body, wire the AI, then the bed, the
// gun trigger and the eye, and at last register him with the controller. The searches pass true to
// find switched-off objects as well, and may still come back null.
game::AI_Vovuvad* AttachVovuvad(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* audio = s.FindObjectOfType<game::AudioManager>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* music = s.FindObjectOfType<game::HutingMusic>(true);
    auto* items = s.FindObjectOfType<game::ItemsManager>(true);
    // The controller's own reference comes first; the search by name is the fallback.
    GameObject* player = gc && gc->Player ? gc->Player.get() : Existing(s, "Player");
    GameObject* followPoint = ChildOf(player, "FollowPoint");
    GameObject* playerCam = pm && pm->P_Cam ? pm->P_Cam.get() : nullptr;
    if (audio) {
        // Only empty slots are filled, so clips the scene already set stay.
        if (audio->VovuvadSounds.empty()) audio->VovuvadSounds = VovuvadGrowls();
        if (audio->VovuvadLaugh.empty()) audio->VovuvadLaugh = VovuvadLaughs();
        if (!audio->GetVovuvadCaught) audio->GetVovuvadCaught = VovuvadCaughtSound();
        if (!audio->GetVovuvadCaughtOnBed) audio->GetVovuvadCaughtOnBed = VovuvadCaughtOnBedSound();
    }

    GameObject* v = gc && gc->Vovuvad ? gc->Vovuvad.get() : nullptr;
    // Without a hunter from the controller a new one is made, switched off before he gets any
    // component, so that nothing on him runs half wired.
    if (!v) {
        GameObject* all = gc && gc->ALLEnemy ? gc->ALLEnemy.get() : Existing(s, "ALLEnemy");
        v = s.CreateObject("Vovuvad", all);
        v->SetActive(false);
    }
    v->setTag("Vovuvad");
    auto* ai = v->AddComponent<game::AI_Vovuvad>();

    VovuvadFigure fig = BuildVovuvadFigure(s, v);
    auto* body = fig.model->AddComponent<Animation>();
    AddVovuvadClips(*body);
    body->clip = "idle_3";
    auto* feet = fig.model->AddComponent<AudioSource>();
    feet->spatialBlend = 1;
    feet->maxDistance = 40;
    // Sits on the model beside the Animation, because clip events go to the object that plays the
    // clip. The walk sends "FootStep" at 0.3 s and 0.9 s of its 1.2 s stride.
    auto* steps = fig.model->AddComponent<game::HunterSteps>();
    steps->Steps = VovuvadSteps();
    steps->Source = feet;
    auto* voice = v->AddComponent<AudioSource>();
    voice->spatialBlend = 1;
    voice->minDistance = 2;
    voice->maxDistance = 30;
    NavMeshAgent* agent = HunterAgent(*v, kVovuvadHeight);

    auto* look = fig.head->AddComponent<HeadLookController>();
    look->head = "";
    look->target = followPoint;
    look->maxYaw = 70;
    look->maxPitch = 40;
    look->turnSpeed = 200;
    // Off at first, so the clips alone move the head until the AI switches this on through
    // HeadLook.
    look->setEnabled(false);

    GameObject* hitBody = Point(s, "AnimaControll", v, {});
    // The same tag as the root, so a hit on this child's collider also reads as him.
    hitBody->setTag("Vovuvad");
    auto* capsule = hitBody->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.36f);
    capsule->setHeight(kVovuvadHeight);
    // The centre at half the height puts the capsule's foot at his feet.
    capsule->setCenter({0, kVovuvadHeight / 2, 0});

    // Hung on the head, so his sight turns with it: the "search" clip sweeps the eye 60 degrees to
    // each side.
    GameObject* eye = Point(s, "VovuvadCam", fig.head, {0, 0.14f, 0.14f});
    Camera* eyeCam = EyeCamera(*eye, 60, 40);
    // Hung on the root instead, so the ray keeps its height and heading while the body sways in
    // the clips.
    GameObject* doorRay = Point(s, "DoorRay", v, {0, 1.1f, 0.3f});
    GameObject* back = Point(s, "EnemyBackEYE", v, {});
    back->AddComponent<BoxCollider>()->setIsTrigger(true);
    // The see range is a squared distance, hence the root: a value of 400 would give a reach of
    // 20.
    back->AddComponent<BackEyeReach>()->Fit(std::sqrt(game::Tavik_Helper::GetEnemySeeRange()));
    back->AddComponent<game::EnemyBackEYE>()->FollowPoint = followPoint;
    // Aim point and muzzle belong to the root, not to the gun in his hand, so the recoil and arm
    // swing of the shot clip do not shift them.
    GameObject* aim = Point(s, "DymaniteShotPos2", v, {0, 1.5f, 0.3f});
    GameObject* muzzle = Point(s, "DymaniteShotPos", v, {0.3f, 1.45f, 0.9f});
    GameObject* cane = BuildCane(s, fig.handL);
    GameObject* gun = BuildHandShotgun(s, fig.handR);
    // The same blast as the player's shotgun: a player knows what the bang down the corridor was.
    if (auto* bang = gun->GetComponent<AudioSource>()) bang->clip = hazards::ShotgunSounds()[3];
    GameObject* key = Piece(s, "SecurityKey", fig.model, {0.3f, 0.95f, 0.12f}, {0.08f, 0.12f, 0.02f},
                            Color(0.85f, 0.75f, 0.2f), Shape::Box, false);
    // Has to follow the building of his parts, as it relabels everything under him, and to come
    // before the next line, which gives the back eye its own layer again.
    SetLayerDeep(v, layers::Enemy);
    back->setLayer(layers::PlayerZone);

    // The shot's kill and the smoke in the player's face come from the shot clip.
    auto* events = fig.model->AddComponent<game::AnimationEvents>();
    // Also on the model with the Animation, to receive "ShootPlayer", which the shot clip sends at
    // 0.9 s.
    events->PlayerManager = pm;
    events->GameControll = gc;
    events->AudioManager = audio;
    events->Tavik_Helper = helper;
    events->PlayerCam = playerCam;
    events->BaseCam = playerCam;
    events->GroundCheck = feet;
    events->PlayerSmork = Existing(s, "ImpactSmoke");

    GameObject* prefabs = Existing(s, "VovuvadPrefabs");
    if (!prefabs) prefabs = Point(s, "VovuvadPrefabs", nullptr, {0, -32, 0});
    // Under a switched-off parent the ragdoll and the pellet neither fall nor collide; they wait
    // as templates to copy from.
    prefabs->SetActive(false);
    GameObject* ragdoll = BuildVovuvadRagdollTemplate(s, prefabs);
    GameObject* shot = buildShotTemplate(s, prefabs);

    ai->GameControll = gc;
    ai->AudioManager = audio;
    ai->Tavik_Helper = helper;
    ai->ItemsManager = items;
    ai->VethraEyes = fig.eyes;
    ai->AI = agent;
    ai->PlayerManager = pm;
    ai->HurtingMusic = music;
    // The same colour the eye material was built with, so going back to calm restores his first
    // look.
    ai->Normal = Color(1, 0.85f, 0.3f);
    ai->Red = Color(1, 0.05f, 0.02f);
    ai->Animation_Ani = body;
    // The plain set is registered before the shot set, so his ten entries stand in the
    // controller's lists as five and five.
    ai->RagdollText = DownMessages(s, gc, "Vovuvad", "Vovuvad", "He", "沃武瓦德", "ヴォヴヴァド", false);
    ai->ShotRagdollText = DownMessages(s, gc, "Vovuvad", "Vovuvad", "He", "沃武瓦德", "ヴォヴヴァド", true);
    ai->VovuvadRagdoll = ragdoll;
    ai->AnimaControll = hitBody;
    ai->DoorRay = doorRay;
    ai->Player = player;
    ai->VovuvadCam = eye;
    ai->PlayerLastPos = Existing(s, "PlayerLastPos");
    ai->DymaniteShotPos2 = aim;
    ai->NewDymanite = shot;
    ai->VovuvadCane = cane;
    ai->FollowPoint = followPoint;
    ai->DymaniteShotPos = muzzle;
    ai->HeadLook = look;
    ai->SecurityKey = key;
    // Goes with the key on his model: he starts out carrying it.
    ai->HaveSecurityKey = true;
    ai->ShotGun = gun;
    ai->Radio = Existing(s, "Radio");
    ai->SecurityCamerasControll = s.FindObjectOfType<game::SecurityCamerasControll>(true);
    // The link runs both ways, so each AI can reach the other. It needs her object to be known to
    // the controller and to carry an AI_Vethra; otherwise both sides stay unlinked here.
    if (GameObject* vethra = gc ? gc->Vethra.get() : nullptr) {
        ai->AI_Vethra = vethra->GetComponent<game::AI_Vethra>();
        if (auto* her = vethra->GetComponent<game::AI_Vethra>()) her->AI_Vovuvad = ai;
    }
    // The house supplies the points under these exact names; without an index both lists stay as
    // they were.
    if (auto* house = s.findSystem<HouseIndex>()) {
        ai->AllSearchPos = house->list("AI_Vovuvad.AllSearchPos");
        ai->VethraRestartPos = house->list("AI_Vovuvad.VethraRestartPos");
    }
    // Moves the root, and everything built under him follows. Without a restart point he stays
    // where he was.
    if (GameObject* start = gc ? gc->VovuvadReStartPos.get() : nullptr) v->transform().setPosition(start->transform().position());
    if (GameObject* radio = ai->Radio.get()) tuneRadio(s, radio);
    GameObject* bed = Existing(s, "VovuvadBed");
    // A bed made here lies far below the origin, at a height of -40.
    if (!bed) bed = Point(s, "VovuvadBed", nullptr, {0, -40, 0});
    dressBed(s, bed, ai, v);
    ai->VovuvadBed = bed;
    gunBackTrigger(s, ai);

    // Shares the object with the eye camera and comes this late because it needs the finished AI.
    // The flag and the reference below mark whose eye it is.
    auto* sight = eye->AddComponent<game::All_CamSeePlayer>();
    sight->isVovuvad = true;
    sight->AI_Vovuvad = ai;
    sight->PlayerManager = pm;
    sight->Tavik_Helper = helper;
    sight->BaseCam = eyeCam;
    sight->PlayerCam = playerCam;

    // Last, so the controller gets him only once he is wired. For a new hunter this is also the
    // first time it learns of him.
    if (gc) {
        gc->Vovuvad = v;
        gc->VovuvadEyes = eye;
    }
    return ai;
}

}  // namespace hh::content
