/*
 * Finds or creates the hunter object, builds the figure under it, adds senses, body and sound,
 * prepares the templates, and only then hands the finished parts to AI_Vethra and the game
 * controller. Objects an earlier step made are reused by name, and sounds and masks are filled in
 * only where unset, so earlier choices win. The controller, helper, audio and player managers may
 * each be absent; what depends on them is then skipped or left null. Components and messages are
 * added without looking for earlier ones, so the whole pass is meant to run once per scene.
 */
#include "content/RigParts.h"
#include "content/hunters/VethraRig.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/hunters/BackEyeReach.h"
#include "content/hunters/VethraParts.h"
#include "content/menuset/SetPieces.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/EnemyBackEYE.h"
#include "hunters/HunterSteps.h"
#include "platform/anim/Animation.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerRagdoll.h"
#include "platform/render/Renderer.h"

namespace hh::content {

using namespace hunters;
using sets::Point;

namespace {

// The parent and position count only for a new object. One that is found keeps its own place, so a
// caller that needs a certain parent must set it afterwards.
GameObject* existingOr(Scene& s, const std::string& name, GameObject* parent, const Vector3& at) {
    GameObject* o = Existing(s, name);
    return o ? o : Point(s, name, parent, at);
}

/// The hunter object the day cycle's set made as a stand-in, or a new one under "ALLEnemy".
GameObject* hunterObject(Scene& s, game::GameControll* gc) {
    // The controller's own reference wins, then a child of "ALLEnemy" with the right name, and
    // only then a new object.
    if (gc && gc->Vethra) return gc->Vethra.get();
    GameObject* all = gc && gc->ALLEnemy ? gc->ALLEnemy.get() : existingOr(s, "ALLEnemy", nullptr, {});
    if (GameObject* v = ChildOf(all, "Vethra")) return v;
    GameObject* v = s.CreateObject("Vethra", all);
    // A new hunter starts switched off, and nothing in this setup switches her on. One that was
    // found keeps the state it had.
    v->SetActive(false);
    return v;
}

/// The knock-down messages, one per difficulty, each shown for 3 s when she falls: how long she
/// stays down (her death time; after a shot 30 s more, 15 s on Extreme, 7.5 s on Impossible), in
/// the three languages.
std::vector<Ref<GameObject>> downMessages(Scene& s, game::GameControll* gc, const char* name, bool shot) {
    GameObject* canvas = Existing(s, "Canvas");
    std::vector<Ref<GameObject>> out;
    // The first row is for an ordinary knock-down, the second for a shot; the column is the
    // difficulty. These are only words for the message, so a change to the real waiting time must
    // be repeated here.
    const char* seconds[2][5] = {{"90", "60", "30", "15", "7.5"}, {"120", "90", "60", "30", "15"}};
    for (int d = 0; d < 5; ++d) {
        GameObject* o = s.CreateObject(std::string(name) + std::to_string(d), canvas);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.75f}, {0, 0}, {900, 60});
        auto* t = o->AddComponent<Text>();
        // For example, a shot on difficulty 1 picks "90" and reads "Vethra is shot down. She gets
        // up again in 90 seconds."
        const std::string n = seconds[shot ? 1 : 0][d];
        const std::string eng = std::string(shot ? "Vethra is shot down." : "Vethra is down.") +
                                " She gets up again in " + n + " seconds.";
        t->text = eng;
        t->fontSize = 30;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color(0.9f, 0.2f, 0.15f);
        t->raycastTarget = false;
        o->SetActive(false);
        // The position in the returned list equals the difficulty, so the order of the loop
        // matters.
        out.push_back(o);
        if (gc) {
            // The text and its three translations are pushed together, so an entry added to one
            // list needs a partner in the other three, or later texts would pair with the wrong
            // words. Without a controller the English text set above stays.
            gc->Text2.push_back(t);
            gc->All_Eng2.push_back(eng);
            gc->All_CH2.push_back(std::string(shot ? "维瑟拉被击倒了。" : "维瑟拉倒下了。") + "她将在" + n +
                                  "秒后重新站起来。");
            gc->All_JP2.push_back(std::string(shot ? "ヴェスラは撃ち倒された。" : "ヴェスラは倒れた。") + n +
                                  "秒後にまた起き上がる。");
        }
    }
    return out;
}

// Each sound is checked by itself, so a scene that brings some of its own gets only the missing
// ones.
void fillSounds(game::AudioManager& a) {
    if (a.VethraSounds.empty()) a.VethraSounds = VethraVoice();
    if (!a.GetCaught) a.GetCaught = CaughtSound();
    if (!a.GetCaughtOnBed) a.GetCaughtOnBed = CaughtOnBedSound();
    if (!a.PlayerGetHit) a.PlayerGetHit = PlayerHitSound();
}

/// The masks every ray of the game is cast with (docs/layers.md).
void setMasks(game::Tavik_Helper& h) {
    if (!h.Step_Mask) h.Step_Mask = layers::Step_Mask;
    if (!h.InteractionMask) h.InteractionMask = layers::InteractionMask;
    if (!h.EnemyCam) h.EnemyCam = layers::EnemyCam;
    if (!h.GunMask) h.GunMask = layers::GunMask;
    if (!h.Door_Mask) h.Door_Mask = layers::Door_Mask;
}

}  // namespace

void AttachVethra(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* audio = s.FindObjectOfType<game::AudioManager>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* music = s.FindObjectOfType<game::HutingMusic>(true);
    GameObject* player = gc && gc->Player ? gc->Player.get() : Existing(s, "Player");
    GameObject* followPoint = ChildOf(player, "FollowPoint");
    GameObject* playerCam = pm && pm->P_Cam ? pm->P_Cam.get() : nullptr;
    if (helper) setMasks(*helper);
    if (audio) fillSounds(*audio);

    GameObject* v = hunterObject(s, gc);
    v->setTag("Vethra");
    auto* ai = v->AddComponent<game::AI_Vethra>();

    VethraFigure fig = BuildVethraFigure(s, v);
    // The clip player sits on the model because clips name joints by their path from there; on the
    // hunter object the same paths would lack the model's name and find nothing.
    auto* body = fig.model->AddComponent<Animation>();
    AddVethraClips(*body);
    body->clip = "idle";
    auto* speaker = fig.model->AddComponent<AudioSource>();
    speaker->spatialBlend = 1;
    speaker->maxDistance = 40;
    auto* steps = fig.model->AddComponent<game::HunterSteps>();
    steps->Steps = VethraSteps();
    steps->Source = speaker;
    steps->Volume = 0.8f;
    // A second source on the hunter object keeps her voice apart from the footfalls, each with its
    // own range: 30 m for the voice, 40 m for the steps.
    auto* voice = v->AddComponent<AudioSource>();
    voice->spatialBlend = 1;
    voice->minDistance = 2;
    voice->maxDistance = 30;

    // Narrow enough for the 2.25 m doorways with room to spare; she turns fast when she spots the player.
    auto* agent = v->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = kVethraHeight;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    agent->stoppingDistance = 0.8f;

    auto* look = fig.head->AddComponent<HeadLookController>();
    look->head = "";
    look->target = followPoint;
    look->maxYaw = 75;
    look->maxPitch = 45;
    look->turnSpeed = 240;
    // Starts disabled; the AI receives this component below as HeadLook.
    look->setEnabled(false);

    // The body the weapons hit: tag "Vethra", on the hunters' layer, which no eye or door ray sees.
    GameObject* hitBody = Point(s, "AnimaControll", v, {});
    hitBody->setTag("Vethra");
    auto* capsule = hitBody->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.32f);
    capsule->setHeight(kVethraHeight);
    // The capsule is centred on its own middle, so raising it by half of 2.0 makes it reach from
    // her feet at 0 to her crown at 2.
    capsule->setCenter({0, kVethraHeight / 2, 0});

    // A child of the head, so her view turns with it. At rest it is 1.77 + 0.12 = 1.89 m up,
    // slightly in front of the glowing eyes.
    GameObject* eye = Point(s, "VethraCam", fig.head, {0, 0.12f, 0.14f});
    Camera* eyeCam = EyeCamera(*eye, 60, 40);
    GameObject* doorRay = Point(s, "DoorRay", v, {0, 1.1f, 0.3f});

    // Behind and beside her: a player within her sight makes her turn round until she sees him.
    GameObject* back = Point(s, "EnemyBackEYE", v, {});
    auto* backVolume = back->AddComponent<BoxCollider>();
    backVolume->setIsTrigger(true);
    auto* reach = back->AddComponent<BackEyeReach>();
    // The see range is held as a squared distance, so the root turns it back into metres: 100
    // would give a reach of 10.
    reach->Fit(std::sqrt(game::Tavik_Helper::GetEnemySeeRange()));  // sized again for the difficulty it starts on
    auto* backEye = back->AddComponent<game::EnemyBackEYE>();
    backEye->FollowPoint = followPoint;

    // Traps go down just behind her feet, so she walks away from them.
    GameObject* trapPos = existingOr(s, "BearTrapPos", v, {});
    // The object may have been found elsewhere in the scene, so its parent, position and rotation
    // are all set again. The offset then counts from her, and the point moves along with her.
    trapPos->transform().SetParent(&v->transform(), false);
    trapPos->transform().setLocalPosition({0, 0.02f, -0.75f});
    trapPos->transform().setLocalRotation(Quaternion::identity());
    GameObject* aim = Point(s, "DymaniteShotPos2", v, {0, 1.5f, 0.3f});
    GameObject* throwFrom = Point(s, "DymaniteShotPos", v, {0.35f, 1.6f, 0.75f});
    HandProps hand = BuildHandProps(s, fig.handR);
    // Must follow the last child added to her, the hand props included, since it reaches only what
    // exists by now. The back volume's own layer has to come after it, or this pass would
    // overwrite it.
    SetLayerDeep(v, layers::Enemy);
    // It spans rooms: on the zones' layer it meets the player's body alone, never a wall or a ray.
    back->setLayer(layers::PlayerZone);

    GameObject* lastPos = existingOr(s, "PlayerLastPos", nullptr, {});
    GameObject* prefabs = existingOr(s, "VethraPrefabs", nullptr, {0, -30, 0});
    // Switched off before anything is built beneath it, so the templates are inactive in the scene
    // from the moment they are made.
    prefabs->SetActive(false);
    GameObject* trap = BuildBearTrapTemplate(s, prefabs, "BearTrap", false);
    GameObject* trapNm = BuildBearTrapTemplate(s, prefabs, "BearTrap_NM", true);
    GameObject* dynamite = BuildDynamiteTemplate(s, prefabs);
    GameObject* ragdoll = BuildVethraRagdollTemplate(s, prefabs);
    // A fallen body the controller already has is kept, and no second template is built.
    if (gc && !gc->PlayerRagdoll) {
        GameObject* playerRagdoll = BuildPlayerRagdollTemplate(s, prefabs);
        if (auto* r = playerRagdoll->GetComponent<game::PlayerRagdoll>()) r->_Palette = gc->_Palette;
        gc->PlayerRagdoll = playerRagdoll;
    }

    GameObject* steam = existingOr(s, "DiskSteam", nullptr, {});
    FillDiskSteam(s, steam);
    steam->SetActive(false);
    GameObject* piano = existingOr(s, "PianoSounds", nullptr, {});
    // An existing source is reused, but its clip and range are set again either way.
    auto* pianoSource = piano->GetComponent<AudioSource>() ? piano->GetComponent<AudioSource>() : piano->AddComponent<AudioSource>();
    pianoSource->clip = PianoMelody();
    pianoSource->spatialBlend = 1;
    pianoSource->maxDistance = 35;

    ai->GameControll = gc;
    ai->AudioManager = audio;
    ai->Tavik_Helper = helper;
    ai->VethraEyes = fig.eyes;
    ai->AI = agent;
    ai->PlayerManager = pm;
    ai->HurtingMusic = music;
    ai->Normal = Color::white();
    ai->Red = Color(1, 0.05f, 0.02f);
    ai->Animation_Ani = body;
    ai->DiskSteam = steam;
    ai->PianoSounds = pianoSource;
    ai->PianoLucka = Existing(s, "PianoLucka");
    // The plain messages come before the shot ones, so the controller's text lists gain five
    // entries of the first kind and then five of the second.
    ai->RagdollText = downMessages(s, gc, "VethraRagdollText", false);
    ai->ShotRagdollText = downMessages(s, gc, "VethraShotRagdollText", true);
    ai->Dynamite = hand.dynamite;
    ai->DynamiteEffect = hand.spark;
    ai->VethraRagdoll = ragdoll;
    ai->AnimaControll = hitBody;
    ai->DoorRay = doorRay;
    ai->Player = player;
    ai->BearTrap = trap;
    ai->BearTrap_NM = trapNm;
    ai->VethraCam = eye;
    ai->PlayerLastPos = lastPos;
    ai->DymaniteShotPos2 = aim;
    ai->NewDymanite = dynamite;
    ai->VethraBat = hand.bat;
    ai->FollowPoint = followPoint;
    ai->BearTrapPos = trapPos;
    ai->DymaniteShotPos = throwFrom;
    ai->HeadLook = look;
    // Without a house index both lists stay as they are, and the check below then leaves her where
    // she stood.
    if (auto* house = s.findSystem<HouseIndex>()) {
        ai->AllSearchPos = house->list("AI_Vethra.AllSearchPos");
        ai->VethraRestartPos = house->list("AI_Vethra.VethraRestartPos");
    }
    // She stands at her start from the first frame she is switched on.
    if (!ai->VethraRestartPos.empty() && ai->VethraRestartPos[0])
        v->transform().setPosition(ai->VethraRestartPos[0]->transform().position());

    // Added last because it needs the finished AI as well as her eye camera. PlayerCam stays null
    // when there is no player manager or it has no camera.
    auto* sight = eye->AddComponent<game::All_CamSeePlayer>();
    sight->isVethra = true;
    sight->AI_Vethra = ai;
    sight->PlayerManager = pm;
    sight->Tavik_Helper = helper;
    sight->BaseCam = eyeCam;
    sight->PlayerCam = playerCam;

    if (gc) {
        gc->Vethra = v;
        // Here VethraEyes is the object her sight sits on, while the AI's field of the same name
        // holds the renderer of the glowing eyes.
        gc->VethraEyes = eye;
    }
}

}  // namespace hh::content
