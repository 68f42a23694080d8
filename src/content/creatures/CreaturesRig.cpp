/*
 * Looks up the game's managers and shared objects once, then builds the baby, the skeleton and the
 * little santa under one enemies object. Each creature gets a figure, animation, sound sources, a
 * navigation agent, a hit collider and an eye, and its AI component is filled with pointers to
 * these and to the managers. The links run both ways: when there is a game controller it receives
 * the AI pointers, and it already supplies some of the objects the creatures use. Objects a
 * creature refers to must therefore be in the scene before AttachCreatures runs, since a failed
 * lookup is not repeated.
 */
#include "content/RigParts.h"
#include "content/creatures/CreaturesRig.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/UiSprites.h"
#include "content/creatures/CreatureParts.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "creatures/AI_Baby.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "escape/AnimationEvents.h"
#include "escape/EscapeManager.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/HunterSteps.h"
#include "hunters/OssyneLookatPlayer.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"
#include "player/TriggerObjByPlayer.h"
#include "player/WindowControll.h"

namespace hh::content {

using namespace creatures;
using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

// The skeleton walks the yard behind the house, west of the bunker; the santa keeps to the attic.
const Vector3 kSkeletonPoints[] = {{-14, 0, 16}, {-6, 0, 20}, {-18, 0, 22}, {-4, 0, 28}, {-10, 0, 32}};
// These points share y = 6.05, so a change in the height of the attic floor has to be made in each
// of them.
const Vector3 kSantaPoints[] = {{10, 6.05f, 3}, {8, 6.05f, 9}, {12, 6.05f, 10}, {17, 6.05f, 2}};

// Non-owning pointers, gathered once and passed by const reference to the attach functions. A
// pointer stays null when its lookup finds nothing, so code that reads through one tests it first,
// while code that only hands it on to a component passes the null along.
struct Shared {
    game::GameControll* gc = nullptr;
    game::Tavik_Helper* helper = nullptr;
    game::AudioManager* audio = nullptr;
    game::PlayerManager* pm = nullptr;
    game::ItemsManager* items = nullptr;
    game::PickUp* pick = nullptr;
    game::EscapeManager* escape = nullptr;
    GameObject* player = nullptr;
    GameObject* followPoint = nullptr;
    GameObject* lastPos = nullptr;
    GameObject* playerCam = nullptr;
    GameObject* enemies = nullptr;
    HouseIndex* house = nullptr;
};

// Managers are found by type and plain objects by name. Where the game controller already holds a
// reference, that reference wins over the name, so the creatures and the controller agree on the
// same player and the same enemies object.
Shared shared(Scene& s) {
    Shared c;
    c.gc = s.FindObjectOfType<game::GameControll>(true);
    c.helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    c.audio = s.FindObjectOfType<game::AudioManager>(true);
    c.pm = s.FindObjectOfType<game::PlayerManager>(true);
    c.items = s.FindObjectOfType<game::ItemsManager>(true);
    c.pick = s.FindObjectOfType<game::PickUp>(true);
    c.escape = s.FindObjectOfType<game::EscapeManager>(true);
    c.player = c.gc && c.gc->Player ? c.gc->Player.get() : Existing(s, "Player");
    // The follow point is searched for only beneath the player found just above, so this has to
    // come after that line. Without a player, or without such a child, it stays null and the
    // creatures get no follow target.
    if (Transform* f = c.player ? c.player->transform().Find("FollowPoint") : nullptr) c.followPoint = &f->gameObject();
    c.lastPos = Existing(s, "PlayerLastPos");
    // Unlike the player, the camera has no lookup by name to fall back on: without a player
    // manager that holds one, the eyes are given null.
    c.playerCam = c.pm && c.pm->P_Cam ? c.pm->P_Cam.get() : nullptr;
    c.enemies = c.gc && c.gc->ALLEnemy ? c.gc->ALLEnemy.get() : Existing(s, "ALLEnemy");
    c.house = s.findSystem<HouseIndex>();
    return c;
}

// Returns an empty list when there is no house, so callers must test for emptiness before they
// take the first entry.
std::vector<Ref<GameObject>> houseList(const Shared& c, const char* name) {
    return c.house ? c.house->list(name) : std::vector<Ref<GameObject>>{};
}

/// The house's points of that list, then points of our own for more ground to cover.
template <size_t N>
std::vector<Ref<GameObject>> searchPoints(Scene& s, const Shared& c, const char* list, const char* prefix,
                                          const Vector3 (&extra)[N]) {
    // House points stay at the front because attachSkeleton starts its creature at entry 0. The
    // number in a new point's name continues from the list's length: after three house points the
    // first extra one is SkeletonSearch3, and with no house points it is SkeletonSearch0.
    std::vector<Ref<GameObject>> out = houseList(c, list);
    // The holder is created without the creature as its parent, so the points stay where they are
    // while the creature walks between them.
    GameObject* holder = Point(s, std::string(prefix) + "Points", nullptr, {});
    for (size_t i = 0; i < N; ++i) out.push_back(Point(s, prefix + std::to_string(out.size()), holder, extra[i]));
    return out;
}

// Adds a new, fully positional source at each call, which is how one creature can have several
// with different ranges. The caller sets a clip on the returned source if it needs a fixed one.
AudioSource* voice(GameObject* o, float maxDistance) {
    auto* a = o->AddComponent<AudioSource>();
    a->spatialBlend = 1;
    a->minDistance = 1.5f;
    a->maxDistance = maxDistance;
    return a;
}

// Holds the values the creatures have in common. Stopping distance is left to the caller, and a
// caller may override the rest afterwards, as attachSanta does with the acceleration.
NavMeshAgent* agentOn(GameObject* o, float radius, float height) {
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->radius = radius;
    agent->height = height;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    return agent;
}

// Both callers put this on the object that carries the Animation or Animator, not on the
// creature's root. The skeleton does without it: its AI is given the footstep clips and their
// source directly.
game::HunterSteps* steps(GameObject* on, AudioSource* source, std::vector<AudioClipRef> clips, float volume) {
    auto* feet = on->AddComponent<game::HunterSteps>();
    feet->Steps = std::move(clips);
    feet->Source = source;
    feet->Volume = volume;
    return feet;
}

// Sets up what the two seeing creatures share. The caller must still set the flag for its kind and
// the pointer to its AI, or the component does not know whose eye it is. The baby uses a trigger
// box instead.
game::All_CamSeePlayer* sight(GameObject& eye, const Shared& c, float far) {
    auto* e = eye.AddComponent<game::All_CamSeePlayer>();
    e->PlayerManager = c.pm;
    e->Tavik_Helper = c.helper;
    e->BaseCam = EyeCamera(eye, 70, far);
    e->PlayerCam = c.playerCam;
    return e;
}

/// A full-screen overlay over the view, hidden, with its clips.
GameObject* overlay(Scene& s, const char* name, const Color& c) {
    // The bloom group is the preferred parent; the canvas is used only when that group is not in
    // the scene.
    GameObject* parent = s.FindByPath("UI/All_Bloom");
    if (!parent) parent = Existing(s, "Canvas");
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* image = o->AddComponent<Image>();
    image->color = c;
    image->sprite = VignetteSprite(s);
    // The image stretches over the whole screen, so as a raycast target it would catch clicks
    // meant for the controls beneath it.
    image->raycastTarget = false;
    o->SetActive(false);
    return o;
}

/// The baby's blood over the view: there all along, clear until her bite shows it.
GameObject* babyBlood(Scene& s) {
    GameObject* o = overlay(s, "BabyBlood", Color(0.55f, 0.0f, 0.0f, 0.0f));
    // Undoes the hiding done by overlay(). The colour's alpha is 0, so the active object shows
    // nothing, and playing a clip is enough to bring it into view.
    o->SetActive(true);
    auto* clips = o->AddComponent<Animation>();
    clips->playAutomatically = false;
    // ClampForever keeps the last key, so the blood stays at alpha 0.85 after 0.3 s until Close is
    // played. Close starts from the same 0.85, which avoids a jump; change the two values
    // together.
    auto show = std::make_shared<AnimationClip>("Show", 0.3f, WrapMode::ClampForever);
    show->alpha("", {{0, 0}, {0.3f, 0.85f}});
    auto close = std::make_shared<AnimationClip>("Close", 0.8f);
    close->alpha("", {{0, 0.85f}, {0.8f, 0}});
    clips->AddClip(show);
    clips->AddClip(close);
    return o;
}

// One clip covers the whole effect, so no second call is needed to clear it: alpha rises to 0.9 in
// 0.2 s, sinks to 0.7 by 2.5 s and reaches 0 at 4 s. The Animation is returned, not the object,
// because that is what the skeleton's AI takes.
Animation* greenBloom(Scene& s) {
    GameObject* o = overlay(s, "GreenBloom", Color(0.1f, 0.55f, 0.05f, 0.0f));
    o->SetActive(true);
    auto* clips = o->AddComponent<Animation>();
    clips->playAutomatically = false;
    auto show = std::make_shared<AnimationClip>("BloodShow", 4.0f);
    show->alpha("", {{0, 0}, {0.2f, 0.9f}, {2.5f, 0.7f}, {4.0f, 0}});
    clips->AddClip(show);
    return clips;
}

/// The knock-down message of the santa, shown 3 s, in the three languages.
GameObject* santaDownText(Scene& s, game::GameControll* gc) {
    GameObject* o = s.CreateObject("SantaDieText", Existing(s, "Canvas"));
    o->AddComponent<RectTransform>()->Place({0.5f, 0.75f}, {0, 0}, {900, 60});
    auto* t = o->AddComponent<Text>();
    const std::string eng = "The little santa is down. It gets up again in 30 seconds.";
    t->text = eng;
    t->fontSize = 30;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color(0.9f, 0.2f, 0.15f);
    t->raycastTarget = false;
    o->SetActive(false);
    if (gc) {
        // The label and its three translations are pushed together so that they land at the same
        // index, which holds as long as the four lists were equally long before. Adding to one of
        // them alone would shift the texts that follow.
        gc->Text2.push_back(t);
        gc->All_Eng2.push_back(eng);
        gc->All_CH2.push_back("小圣诞老人倒下了。它将在30秒后重新站起来。");
        gc->All_JP2.push_back("小さなサンタは倒れた。30秒後にまた起き上がる。");
    }
    return o;
}

/// The clock or the present calls the game through its clip's events.
game::AnimationEvents* eventsOn(GameObject& o, const Shared& c) {
    // A component that is already there is returned untouched, so its references are not set again
    // from the shared pointers.
    if (auto* ev = o.GetComponent<game::AnimationEvents>()) return ev;
    auto* ev = o.AddComponent<game::AnimationEvents>();
    ev->GameControll = c.gc;
    ev->PlayerManager = c.pm;
    ev->Tavik_Helper = c.helper;
    ev->AudioManager = c.audio;
    if (c.gc && c.gc->BlackScreen)
        if (Transform* t = c.gc->BlackScreen->transform().Find("BlackScreen_Image")) ev->BlackScreen = &t->gameObject();
    return ev;
}

/// The mother's head that rises over her dead baby and watches the player until its eyes close.
GameObject* ossyneHead(Scene& s, GameObject* baby, GameObject* player) {
    // Two nested objects split the work: the holder keeps the height of 0.9 m and is switched on
    // and off, while the head inside it rests at zero and is animated. The clip can then key the
    // head's position from 0 without losing the height.
    GameObject* holder = Point(s, "OssyneHead", baby, {0, 0.9f, 0});
    GameObject* head = Point(s, "OssyneFace", holder, {});
    Piece(s, "Face", head, {}, {0.24f, 0.3f, 0.26f}, Color(0.8f, 0.77f, 0.72f), Shape::Sphere, false);
    Piece(s, "Hair", head, {0, 0.02f, -0.08f}, {0.32f, 0.6f, 0.16f}, Color(0.03f, 0.03f, 0.03f), Shape::Box, false);
    Piece(s, "Eyes", head, {0, 0.04f, 0.12f}, {0.14f, 0.04f, 0.03f}, Color(0.9f, 0.05f, 0.02f), Shape::Box, false);
    auto* clips = head->AddComponent<Animation>();
    clips->playAutomatically = false;
    auto close = std::make_shared<AnimationClip>("HeadClose", 1.0f, WrapMode::ClampForever);
    // The eyes' scale is their size, so the first key repeats the size given to the piece and the
    // last flattens its height from 0.04 to 0.003. In the same second the head sinks 0.4 m, from
    // 0.9 to 0.5 above the baby's origin.
    close->scale("Eyes", {{0, {0.14f, 0.04f, 0.03f}}, {1, {0.14f, 0.003f, 0.03f}}}).position("", {{0, {0, 0, 0}}, {1, {0, -0.4f, 0}}});
    clips->AddClip(close);
    head->AddComponent<game::OssyneLookatPlayer>()->Player = player;
    holder->SetActive(false);
    return holder;
}

// ---- the baby ----

void attachBaby(Scene& s, const Shared& c) {
    // Order matters here. The visible body and its sounds come first, then the enemy layer is
    // spread over them, and only then are the eye and the mother's head added, so that they stay
    // off that layer. The AI's fields are filled after its parts exist.
    GameObject* b = Point(s, "Baby", c.enemies, {});
    auto* ai = b->AddComponent<game::AI_Baby>();
    Figure fig = BuildBabyFigure(s, b);
    auto* clips = fig.model->AddComponent<Animation>();
    AddBabyClips(*clips);
    clips->clip = "idle_6";
    voice(b, 25);
    steps(fig.model, voice(fig.model, 15), BabySteps(), 0.6f);
    NavMeshAgent* agent = agentOn(b, 0.25f, 0.6f);
    // Taken from the AI's own constant, so that the agent stops at the distance the AI class
    // names.
    agent->stoppingDistance = game::AI_Baby::kStopDistance;

    auto* look = fig.model->AddComponent<HeadLookController>();
    look->head = "Body/Head";
    look->target = c.followPoint;
    look->maxYaw = 70;
    look->maxPitch = 50;
    look->turnSpeed = 300;
    // Head turning starts off; the AI receives this component through HeadLook.
    look->setEnabled(false);

    // The body the shot, the dart and the blast find.
    GameObject* body = Point(s, "BabyBody", b, {});
    // The tag sits on the same object as the collider, so a hit on the collider finds it without
    // climbing to the parent. The capsule is 0.6 m high around y = 0.3, so it stands on the
    // ground.
    body->setTag("Baby");
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.22f);
    capsule->setHeight(0.6f);
    capsule->setCenter({0, 0.3f, 0});
    GameObject* breath = Piece(s, "Breth", fig.head, {0, -0.08f, 0.24f}, {0.06f, 0.06f, 0.06f}, Color(0.9f, 0.9f, 0.95f),
                               Shape::Sphere, false);
    auto* puff = breath->AddComponent<Animation>();
    auto puffClip = std::make_shared<AnimationClip>("Breath", 1.6f, WrapMode::Loop);
    // Keyed in metres: the piece's scale is its size.
    puffClip->scale("", {{0, {0.02f, 0.02f, 0.02f}}, {0.8f, {0.07f, 0.07f, 0.07f}}, {1.6f, {0.02f, 0.02f, 0.02f}}}, Interp::Smooth);
    puff->AddClip(puffClip);
    puff->clip = "Breath";
    GameObject* doorRay = Point(s, "DoorRay", b, {0, 0.3f, 0.3f});
    GameObject* chewing = Point(s, "EatSounds", b, {0, 0.3f, 0.3f});
    auto* chew = voice(chewing, 12);
    // The sound is tied to the object's active state: it loops and plays on awake, so switching
    // the object on starts the chewing and switching it off ends it.
    chew->clip = BabyEating();
    chew->loop = true;
    chew->playOnAwake = true;
    chewing->SetActive(false);
    SetLayerDeep(b, layers::Enemy);

    // Her eye: what lies in front of her, as far as she can crawl in a breath; it meets the player's body alone.
    GameObject* eye = Point(s, "BabyEye", b, {0, 0.8f, 3.5f});
    // Set after the enemy layer was spread over the baby's children; built any earlier, the eye
    // would have been overwritten with that layer.
    eye->setLayer(layers::PlayerZone);
    auto* volume = eye->AddComponent<BoxCollider>();
    volume->setIsTrigger(true);
    // With its centre 3.5 m ahead, the 7 m depth reaches from the baby's origin to 7 m in front of
    // it, and 1.75 m to either side.
    volume->setSize({3.5f, 2.2f, 7});
    auto* eyeTrigger = eye->AddComponent<game::TriggerObjByPlayer>();
    eyeTrigger->IsBabyEye = true;
    eyeTrigger->GameControll = c.gc;
    eyeTrigger->WindowControll = s.FindObjectOfType<game::WindowControll>(true);

    ai->EscapeManager = c.escape;
    ai->GameControll = c.gc;
    ai->ItemsManager = c.items;
    ai->Tavik_Helper = c.helper;
    ai->AudioManager = c.audio;
    ai->PlayerManager = c.pm;
    ai->AI = agent;
    ai->Ani = clips;
    ai->Breth = breath;
    ai->OssyneHead = ossyneHead(s, b, c.player);
    ai->EatSounds = chewing;
    ai->MeatOnPlate = Existing(s, "MeatOnPlateBaby");
    // The plate and the bell are optional: when one is absent, the matching AI field keeps its
    // default. The bell also gets an event receiver, because its clip calls into the game.
    if (GameObject* plate = Existing(s, "BackyardPlate")) ai->PlateCollier = plate->GetComponent<BoxCollider>();
    if (GameObject* bell = Existing(s, "BackyardClock")) {
        ai->Bell = bell->GetComponent<Animation>();
        eventsOn(*bell, c);
    }
    ai->DoorRay = doorRay;
    ai->Player = c.player;
    ai->HeadLook = look;
    ai->AllSearchPos = houseList(c, "AI_Baby.AllSearchPos");
    // The baby has no extra points of its own, so without a house the list is empty and it stays
    // at its parent's origin. The first entry may also be a null reference, hence the second test.
    if (!ai->AllSearchPos.empty() && ai->AllSearchPos[0]) b->transform().setPosition(ai->AllSearchPos[0]->transform().position());

    if (c.gc) {
        c.gc->AI_Baby = ai;
        c.gc->BabyEye = eye;
        c.gc->BabyBlood = babyBlood(s);
    }
}

// ---- the skeleton ----

void attachSkeleton(Scene& s, const Shared& c) {
    // The root carries the AI, the animator and the voice; the feet, the hit capsule and the curse
    // are children. The eye is made after the enemy layer is spread, so it keeps its own layer.
    GameObject* k = Point(s, "Skeleton", c.enemies, {});
    auto* ai = k->AddComponent<game::AI_Skeleton>();
    ai->setEnabled(false);  // the day's spawn switches it on
    Figure fig = BuildSkeletonFigure(s, k);
    auto* body = k->AddComponent<Animator>();
    AddSkeletonStates(*body);
    voice(k, 30);
    GameObject* feet = Point(s, "SkeletonFeet", k, {});
    AudioSource* feetSource = voice(feet, 18);
    NavMeshAgent* agent = agentOn(k, 0.3f, 1.8f);
    agent->stoppingDistance = game::AI_Skeleton::kStopDistance;

    GameObject* hitBody = Point(s, "SkeletonBody", k, {});
    auto* capsule = hitBody->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.25f);
    capsule->setHeight(1.8f);
    capsule->setCenter({0, 0.9f, 0});

    // The curse: green motes that burst from its chest, with a whoosh.
    GameObject* burst = Point(s, "AttrackEffect", k, {0, 1.3f, 0.3f});
    for (int i = 0; i < 6; ++i) {
        // 1.047 radians is about 60 degrees, so six motes make an even ring of radius 0.15. Mote
        // 1, for example, sits at about (0.075, 0.13).
        const float a = float(i) * 1.047f;
        Piece(s, "Mote", burst, {0.15f * std::cos(a), 0.15f * std::sin(a), 0}, {0.08f, 0.08f, 0.08f},
              Color(0.2f, 0.95f, 0.2f), Shape::Sphere, false);
    }
    auto* burstClips = burst->AddComponent<Animation>();
    auto burstClip = std::make_shared<AnimationClip>("Burst", 1.0f);
    // The empty path scales the burst object itself, so the ring widens and its motes grow
    // together: its radius goes from 0.03 to about 0.68 m. The last key switches the object off,
    // so the effect ends by itself.
    burstClip->scale("", {{0, {0.2f, 0.2f, 0.2f}}, {0.5f, {3, 3, 3}}, {1.0f, {4.5f, 4.5f, 4.5f}}})
        .active("", {{0, true}, {1.0f, false}});
    burstClips->AddClip(burstClip);
    burstClips->clip = "Burst";
    auto* whoosh = voice(burst, 20);
    whoosh->clip = SkeletonCurseSound();
    burst->SetActive(false);
    SetLayerDeep(k, layers::Enemy);

    // Parented to the head, so the view follows wherever the head turns.
    GameObject* eye = Point(s, "SkeletonEye", fig.head, {0, 0.03f, 0.12f});
    auto* see = sight(*eye, c, 30);
    see->isSkeleton = true;
    see->AI_Skeleton = ai;

    ai->PickUp = c.pick;
    ai->GameControll = c.gc;
    ai->ItemsManager = c.items;
    ai->AudioManager = c.audio;
    ai->Tavik_Helper = c.helper;
    ai->AI = agent;
    // The AI has two fields for the same manager; both must be given the same pointer.
    ai->ItemManager = c.items;
    ai->PlayerManager = c.pm;
    ai->Animation_Ani = body;
    ai->GreenBloom = greenBloom(s);
    ai->Player = c.player;
    ai->PlayerLastPos = c.lastPos;
    ai->FollowPoint = c.followPoint;
    ai->AttrackEffect = burst;
    ai->FootstepSounds = feetSource;
    ai->FootSounds = SkeletonSteps();
    ai->AllSearchPos = searchPoints(s, c, "AI_Skeleton.AllSearchPos", "SkeletonSearch", kSkeletonPoints);
    // Starts at the house's first point, or at (-14, 0, 16) when the house gives none.
    if (!ai->AllSearchPos.empty() && ai->AllSearchPos[0]) k->transform().setPosition(ai->AllSearchPos[0]->transform().position());
    if (c.gc) c.gc->AI_Skeleton = ai;
}

// ---- the little santa ----

/// The present's opening ends by letting the santa out.
void releaseByPresent(Scene& s, const Shared& c) {
    // Needs a present whose Animation already has an OpenBox state. If any of these is absent the
    // function returns early and the present gets no release event.
    GameObject* present = Existing(s, "PresentSanta_Fade");
    Animation* clips = present ? present->GetComponent<Animation>() : nullptr;
    AnimationState* open = clips ? clips->state("OpenBox") : nullptr;
    if (!open) return;
    // This is a copy, so the event is added to the copy and not to the clip the state holds. It
    // keeps its name when it is added back.
    AnimationClip withRelease = open->clip();
    // Placed at the clip's full length, so a 2 s opening would fire it at 2 s. The name is matched
    // as text and must keep this exact spelling.
    withRelease.event(withRelease.length(), "StartStantaAI");
    clips->AddClip(std::move(withRelease));
    eventsOn(*present, c);
}

// Movement and looks are split over two objects: the root has the AI, the agent and the hit box,
// while the holder beneath it has the animator, the footsteps and the figure. The AI is given the
// holder as well, so it can act on the body apart from the root.
void attachSanta(Scene& s, const Shared& c) {
    GameObject* santa = Point(s, "SantaParent", c.enemies, {});
    auto* ai = santa->AddComponent<game::AI_littleSanta>();
    ai->setEnabled(false);  // its present lets it out
    auto* box = santa->AddComponent<BoxCollider>();
    box->setSize({0.45f, 0.9f, 0.4f});
    box->setCenter({0, 0.45f, 0});
    voice(santa, 25);
    NavMeshAgent* agent = agentOn(santa, 0.22f, 0.9f);
    // Replaces the 12 set by agentOn, so the santa reaches its speed faster than the other two.
    agent->acceleration = 30;

    GameObject* holder = Point(s, "AnimaControll", santa, {});
    Figure fig = BuildSantaFigure(s, holder);
    auto* body = holder->AddComponent<Animator>();
    AddSantaStates(*body);
    steps(holder, voice(holder, 15), SantaSteps(), 0.6f);
    SetLayerDeep(santa, layers::Enemy);

    GameObject* eye = Point(s, "SantaEye", fig.head, {0, 0.04f, 0.12f});
    auto* see = sight(*eye, c, 30);
    see->isStanta = true;
    see->AI_littleSanta = ai;

    ai->RestartPos = Existing(s, "SantaRestartPos");
    ai->DieText = santaDownText(s, c.gc);
    ai->Eye = eye;
    // Read from the controller at this moment, so the controller must have its camera shake before
    // the creatures are attached.
    if (c.gc) ai->Shake = c.gc->CameraShake;
    ai->GameControll = c.gc;
    ai->ItemsManager = c.items;
    ai->AudioManager = c.audio;
    ai->Tavik_Helper = c.helper;
    ai->AI = agent;
    ai->ItemManager = c.items;
    ai->PlayerManager = c.pm;
    ai->Animation_Ani = body;
    ai->AnimaControll = holder;
    ai->Player = c.player;
    ai->PlayerLastPos = c.lastPos;
    ai->FollowPoint = c.followPoint;
    ai->AllSearchPos = searchPoints(s, c, "AI_littleSanta.AllSearchPos", "SantaSearch", kSantaPoints);
    ai->AllSounds = SantaVoice();
    // The santa starts at its restart position and not at a search point. Without that object it
    // stays at its parent's origin.
    if (GameObject* home = ai->RestartPos.get()) santa->transform().setPosition(home->transform().position());
    if (c.gc) c.gc->AI_LittleSanta = ai;
    releaseByPresent(s, c);
}

// Fills only what is still empty, so clips assigned earlier are kept.
void fillSounds(game::AudioManager& a) {
    if (!a.BabyBite) a.BabyBite = BabyBiteSound();
    if (a.BabySounds.empty()) a.BabySounds = BabyVoice();
    if (a.SkeletonFindPlayerSounds.empty()) a.SkeletonFindPlayerSounds = SkeletonVoice();
}

}  // namespace

// The three creatures share one set of lookups.
void AttachCreatures(Scene& s) {
    const Shared c = shared(s);
    if (c.audio) fillSounds(*c.audio);
    attachBaby(s, c);
    attachSkeleton(s, c);
    attachSanta(s, c);
}

}  // namespace hh::content
