/*
 * Dresses an already built scene with what its endings need: components, sounds, cameras and the
 * references that join them. AttachEscapes finds the managers, has the shared controls built
 * first, then passes them to the boat, flight, fuel, lake and game-over steps, which look up their
 * objects by name and mostly skip what is absent. Endings are timed by events placed inside
 * animation clips, so the object that plays such a clip also gets an AnimationEvents component
 * holding the references. Much is created inactive and waits to be switched on. AttachEndScene
 * does the same kind of wiring for the separate end scene.
 */
#include "content/escape/EscapeContent.h"

#include <memory>
#include <string>

#include "content/menuset/SetPieces.h"
#include "escape/AnimationEvents.h"
#include "escape/DoorEndManager.h"
#include "escape/EscapeManager.h"
#include "escape/FillGasline.h"
#include "escape/FillGasline2.h"
#include "escape/GameOver.h"
#include "escape/StartBoatTrigger.h"
#include "escape/TriggerMonster.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroStylizer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "content/UiSprites.h"
#include "player/BedHide.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace sets;

namespace {

// Returns the first object of that name that is not already waiting to be destroyed, so nothing
// gets attached to an object about to vanish. The result is null when there is none, and callers
// have to allow for that.
GameObject* named(Scene& s, const std::string& name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

// Gets the object's Animation or adds one. A new one does not start by itself, so its clips wait
// to be played by name; one that was already there keeps its own setting.
Animation& player(GameObject& o) {
    auto* a = o.GetComponent<Animation>();
    if (!a) {
        a = o.AddComponent<Animation>();
        a->playAutomatically = false;
    }
    return *a;
}

// Accepts a null object and returns null for it, so lookups can be chained, as flightEnding does
// from helicopter to body to rotor, without a check between the steps.
GameObject* childOf(GameObject* o, const std::string& path) {
    Transform* t = o ? o->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// An existing child of that name is returned as it stands, and anchor, position and size are then
// ignored. The search covers the given parent, not the whole scene as in named().
GameObject* ui(Scene& s, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    if (Transform* t = parent.transform().Find(name)) return &t->gameObject();
    GameObject* o = s.CreateObject(name, &parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

// The text fills its parent and takes no touches, so a press on the words still reaches the button
// beneath.
Text* caption(Scene& s, GameObject& on, const std::string& text, int size) {
    GameObject* o = s.CreateObject(on.name() + "Label", &on);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color(1, 1, 1, 0.95f);
    t->raycastTarget = false;
    return t;
}

/// A round button the game finds by name; hidden until the game shows it.
GameObject* roundButton(Scene& s, GameObject& parent, const std::string& name, Vector2 pos, const Color& colour,
                        const std::string& label) {
    // The seat's start may have made the one "StartButton" already.
    GameObject* b = named(s, name);
    // A button found by name stays under its present parent and at its present place; the position
    // passed in counts just for a new one.
    if (!b) b = ui(s, parent, name, {1, 0}, pos, {140, 140});
    // The Image marks a button that is already dressed. Such a button keeps its colour and label,
    // and gets no second Button or caption.
    if (!b->GetComponent<Image>()) {
        auto* image = b->AddComponent<Image>();
        image->sprite = DiscSprite(s);
        image->color = colour;
        b->AddComponent<Button>();
        caption(s, *b, label, 24);
    }
    // Applies to a reused button as well, so both start hidden whatever state they were found in.
    b->SetActive(false);
    return b;
}

// Made once and kept (see SynthCache); bump a recipe's version when its sound changes.
AudioClipRef hum(const std::string& name, float seconds, float hz, float amp) {
    // Length, pitch and loudness are part of the recipe, so different values make a different
    // recipe by themselves. The 0.6 noise share and the 11 are not: changing those needs a new
    // version number.
    return SynthCache::Clip(name, SynthCache::Recipe("engine-hum", 1, {seconds, hz, amp}), [=] {
        auto b = Synth::Tone(Synth::Wave::Saw, seconds, hz, amp);
        Synth::Mix(b, Synth::PinkNoise(seconds, amp * 0.6f, 11));
        return b;
    });
}

AudioClipRef crash() {
    return SynthCache::Clip("HeliCrashAudio", SynthCache::Recipe("heli-crash", 1), [] {
        auto b = Synth::Tone(Synth::Wave::Saw, 25, 38, 0.3f);
        auto bang = Synth::WhiteNoise(2.5f, 0.9f, 5);
        Synth::Decay(bang, 1.2f);
        Synth::Mix(b, bang, 10.5f);
        return b;
    });
}

// Sets playOnAwake even on a source that was already there. On an object kept inactive this turns
// SetActive(true) into the play switch, which several callers below rely on; a sound that must
// wait on an active object needs the flag cleared afterwards.
AudioSource* sound(GameObject& o, AudioClipRef clip, bool loop) {
    auto* a = o.GetComponent<AudioSource>();
    if (!a) a = o.AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = loop;
    a->playOnAwake = true;
    return a;
}

/// Replaces `clip` on `o` by the same motion with these events.
void withEvents(GameObject& o, const std::string& clip, std::initializer_list<std::pair<float, const char*>> events) {
    Animation& a = player(o);
    AnimationState* st = a.state(clip);
    // With no clip of that name there is nothing to time, so no events are added and the call has
    // no further effect.
    if (!st) return;
    // The events go into a copy, so the clip object held until now stays unchanged for anything
    // else that uses it.
    auto copy = std::make_shared<AnimationClip>(st->clip());
    for (const auto& [t, op] : events) copy->event(t, op);
    a.AddClip(copy);
}

// Reuses a Camera if the object has one and just sets its depth. The depths in this code are 1 for
// the end scene, 5 for the boat seat, 6 for the boat's end views and 8 for the game-over films; a
// new view has to fit into that order.
Camera* viewCamera(GameObject& o, float depth) {
    auto* cam = o.GetComponent<Camera>();
    if (!cam) cam = o.AddComponent<Camera>();
    cam->depth = depth;
    return cam;
}

// Carries the controls from buildControls to the later steps. The fields stay null when there is
// no parent for the controls, and are then passed on as null.
struct Ui {
    GameObject* gas = nullptr;
    GameObject* progressLine = nullptr;
    Image* progress = nullptr;
    GameObject* start = nullptr;
    GameObject* endText = nullptr;
};

Ui buildControls(Scene& s, game::GameControll* gc) {
    Ui u;
    GameObject* controls = gc ? gc->InteractionUIParent.get() : nullptr;
    if (!controls) return u;
    u.gas = roundButton(s, *controls, "Gas", {-560, 250}, Color(0.85f, 0.3f, 0.2f, 0.75f), "Gas");
    u.start = roundButton(s, *controls, "StartButton", {-560, 560}, Color(0.3f, 0.75f, 0.35f, 0.75f), "Start");
    u.progressLine = ui(s, *controls, "ProgressLine", {0.5f, 0.5f}, {0, -140}, {420, 26});
    u.progressLine->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    // The fill is 410 by 18 inside a bar of 420 by 26, which leaves a dark rim of 5 units at the
    // sides and 4 above and below.
    GameObject* fill = ui(s, *u.progressLine, "Progress", {0.5f, 0.5f}, {0, 0}, {410, 18});
    u.progress = fill->AddComponent<Image>();
    u.progress->color = Color(0.9f, 0.7f, 0.2f, 0.95f);
    // A Filled image shows the part given by its fill amount, so progress is drawn by changing
    // that one number; 0 starts the bar empty.
    u.progress->imageType = ImageType::Filled;
    u.progress->raycastTarget = false;
    u.progress->setFillAmount(0);
    u.progressLine->SetActive(false);
    // The closing text lies over every control, on the fade's canvas.
    GameObject* canvas = gc->BlackScreen && gc->BlackScreen->transform().parent()
                             ? &gc->BlackScreen->transform().parent()->gameObject()
                             : controls;
    // Being added after the canvas' existing children, the text draws over the black screen and
    // stays readable once the picture has faded. If the black screen or its parent is missing, the
    // text goes under the controls instead and is hidden whenever they are.
    u.endText = ui(s, *canvas, "EndText", {0.5f, 0.5f}, {0, 0}, {1000, 140});
    auto* t = u.endText->AddComponent<Text>();
    t->text = "You got out.";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color(0.95f, 0.9f, 0.8f, 1);
    t->raycastTarget = false;
    u.endText->SetActive(false);
    return u;
}

// Both clips start from the angles the cap has at this moment, so it must be in its closed
// position when this runs. A cap resting at (0, 90, 0) opens to (0, 90, 100) in 0.4 seconds, and
// the closing clip runs the same turn backwards.
void tankCap(GameObject* cap) {
    if (!cap) return;
    Animation& a = player(*cap);
    const Vector3 e = cap->transform().localEulerAngles();
    auto open = std::make_shared<AnimationClip>("tanklockOpen", 0.4f);
    open->eulerRotation("", {{0, e}, {0.4f, e + Vector3{0, 0, 100}}}, Interp::Smooth);
    auto close = std::make_shared<AnimationClip>("tanklockClose", 0.4f);
    close->eulerRotation("", {{0, e + Vector3{0, 0, 100}}, {0.4f, e}}, Interp::Smooth);
    a.AddClip(open);
    a.AddClip(close);
}

/// A hunter's stand-in on the pier, its weapon in hand but hidden.
GameObject* pierFigure(Scene& s, const char* name, GameObject* parent, const Vector3& at, const Color& c,
                       const char* weapon, GameObject** weaponOut) {
    GameObject* f = Figure(s, name, parent, at, c, std::string(name) + "Model");
    *weaponOut = Piece(s, weapon, f, {0.4f, 1.0f, 0.2f}, {0.1f, 0.3f, 0.6f}, Color(0.1f, 0.1f, 0.1f), Shape::Box, false);
    (*weaponOut)->SetActive(false);
    // Figure and weapon are switched off separately, so turning on the figure shows it unarmed
    // until its weapon is turned on too.
    f->SetActive(false);
    return f;
}

// Must be called on the very object whose Animation plays the clip with the events, since that is
// where they are received. Null managers are accepted and leave their references empty.
game::AnimationEvents* events(GameObject& on, game::GameControll* gc, game::PlayerManager* pm, game::Tavik_Helper* helper) {
    auto* ev = on.AddComponent<game::AnimationEvents>();
    ev->GameControll = gc;
    ev->PlayerManager = pm;
    ev->Tavik_Helper = helper;
    ev->AudioManager = gc ? gc->AudioManager : Ref<game::AudioManager>();
    // This is the image inside the black screen, the object that carries the fade clips, whereas
    // EscapeManager is given the outer BlackScreen object.
    ev->BlackScreen = gc ? childOf(gc->BlackScreen.get(), "BlackScreen_Image") : nullptr;
    return ev;
}

void boatEnding(Scene& s, game::EscapeManager& e, game::GameControll* gc, game::PlayerManager* pm,
                game::Tavik_Helper* helper) {
    GameObject* boat = named(s, "BoatParent");
    GameObject* seat = named(s, "PlayerInBoat");
    // Both objects are needed; without either, none of the manager's boat fields are set and no
    // boat views are made.
    if (!boat || !seat) return;
    // The seated player looks ahead over the bow as the boat leaves.
    GameObject* ride = Point(s, "BoatCam", seat, {0, 0.9f, 0.2f});
    viewCamera(*ride, 5);
    GameObject* outside = named(s, "OutsideContent");
    // The two end views share position and tilt and differ in direction, 200 against 215. Both
    // start inactive so that their cameras do not cover the player's view during play.
    GameObject* view = Point(s, "BoatEnd", outside, {38, 2.2f, 42}, 200);
    viewCamera(*CameraAt(s, "BoatEndCam", view, {}, {8, 0, 0}), 6);
    view->SetActive(false);
    GameObject* empty = Point(s, "BoatEndNoEnemy", outside, {38, 2.2f, 42}, 215);
    viewCamera(*CameraAt(s, "BoatEndNoEnemyCam", empty, {}, {8, 0, 0}), 6);
    empty->SetActive(false);
    GameObject* gun = nullptr;
    GameObject* dynamite = nullptr;
    e.All_Vethra = {pierFigure(s, "BoatEndVethra", outside, {29.5f, 0.05f, 32}, Color(0.5f, 0.45f, 0.4f), "Dymanite",
                               &dynamite)};
    e.All_Vovuvad = {pierFigure(s, "BoatEndVovuvad", outside, {30.5f, 0.05f, 31}, Color(0.35f, 0.38f, 0.3f), "ShotGun",
                                &gun)};
    // The weapon pointers are filled by the pierFigure calls above, so these lists have to be set
    // after them; earlier they would hold null.
    e.All_Weapon_Vethra = {dynamite};
    e.All_Weapon_Vovuvad = {gun};
    e.PlayerInBoat = seat;
    e.BoatEscapeMusic = named(s, "BoatEscapeMusic");
    if (e.BoatEscapeMusic) sound(*e.BoatEscapeMusic.get(), hum("BoatEscapeMusic", 12, 55, 0.12f), true);

    auto* ev = events(*boat, gc, pm, helper);
    ev->BoatEnd = view;
    ev->BoatEndNoEnemy = empty;
    ev->BaseCam = pm ? pm->P_Cam : Ref<GameObject>();
    ev->GroundCheck = sound(*boat, hum("BoatMotor", 10, 70, 0.15f), false);
    // Undoes the flag set by sound(). The boat is an ordinary object of the scene, so its motor
    // would otherwise start running along with it.
    ev->GroundCheck->playOnAwake = false;
    // Out on the lake the view turns back to the pier, fades and the menu follows.
    withEvents(*boat, "BoatGo", {{5.5f, "BoatCamChange"}, {8.5f, "SetBlackScreen"}, {10, "LoadMenu"}});
}

void flightEnding(Scene& s, game::EscapeManager& e, Ui& u, game::GameControll* gc, game::PlayerManager* pm,
                  game::Tavik_Helper* helper) {
    GameObject* heli = named(s, "HelicopterParent");
    if (!heli) return;
    e.HelicopterParent = heli;
    e.HelicopterEnd = named(s, "HelicopterEnd");
    if (GameObject* engine = e.HelicopterEnd.get()) {
        sound(*engine, hum("HelicopterEnd", 30, 30, 0.25f), true);
        // Switched off after its looping source is set up, so the engine is silent until the
        // object is activated.
        engine->SetActive(false);
    }
    e.HeliCrashAudio = crash();
    e.HeliCrashObj = named(s, "HeliCrashObj");
    if (GameObject* seat = named(s, "Trigger4")) e.BedHide = seat->GetComponent<game::BedHide>();
    GameObject* huey = childOf(heli, "Helicopter_HUEY4");
    if (GameObject* rotor = childOf(huey, "Rotor")) {
        // One full turn in 0.3 seconds is 200 turns a minute. The 0 and 360 degree ends are the
        // same pose, so the loop has no visible jump.
        auto spin = std::make_shared<AnimationClip>("HelicopterRotor", 0.3f, WrapMode::Loop);
        spin->eulerRotation("", {{0, {0, 0, 0}}, {0.3f, {0, 360, 0}}});
        player(*rotor).AddClip(spin);
    }
    auto* ev = events(*heli, gc, pm, helper);
    // The closing text is the object meant for the "SetActiveObj" event below. That event comes at
    // 7.5 seconds, 1.5 after the fade is called, and leaves 2.5 seconds of reading before the menu
    // loads at 10.
    ev->ActiveObj = u.endText;
    // Up over the trees: the fade, the closing words, then the menu.
    withEvents(*heli, "HelicopterFly", {{6, "SetBlackScreen"}, {7.5f, "SetActiveObj"}, {10, "LoadMenu"}});
}

void lakeMonster(Scene& s, game::GameControll* gc, game::PlayerManager* pm) {
    GameObject* monster = gc ? gc->Monster.get() : nullptr;
    // The manager's Monster is a holder; the Animation is looked for on its child of the same
    // name. If either is missing, the triggers get a null animation.
    auto* anima = monster ? childOf(monster, "Monster") : nullptr;
    auto* music = s.FindObjectOfType<game::HutingMusic>(true);
    struct Water {
        const char* name;
        bool splash, dead;
    };
    // Both waters splash, but MonsterTrigger alone has IsDead set. A trigger that is not in the
    // scene is skipped without stopping the other.
    for (Water w : {Water{"MonsterTrigger", true, true}, Water{"MonsterTriggerBackyard", true, false}}) {
        GameObject* o = named(s, w.name);
        if (!o) continue;
        auto* t = o->AddComponent<game::TriggerMonster>();
        t->PlayerManager = pm;
        t->GameControll = gc;
        t->HurtingMusic = music;
        t->MonsterAnima = anima ? anima->GetComponent<Animation>() : nullptr;
        t->Splash = w.splash;
        t->IsDead = w.dead;
    }
    // Fills the clip in just when none is set, so a roar assigned earlier is kept. Here the decay
    // comes after the mix and therefore fades tone and noise together, unlike in crash().
    if (gc && gc->AudioManager && !gc->AudioManager->GetCaughtByMonster) {
        gc->AudioManager->GetCaughtByMonster = SynthCache::Clip("GetCaughtByMonster", SynthCache::Recipe("monster-roar", 1), [] {
            auto roar = Synth::Saw(1.6f, 48, 0.5f);
            Synth::Mix(roar, Synth::PinkNoise(1.6f, 0.5f, 9));
            Synth::Decay(roar, 1.0f);
            return roar;
        });
    }
}

// ---- the game-over films ----

struct Film {
    const char* name;
    // Camera place and angles are relative to the film's root. The roots stand at the origin of a
    // holder that is not moved, so the numbers can be read as world coordinates.
    Vector3 camAt, camEuler;
    float length;
};

GameObject* filmRoot(Scene& s, GameObject* parent, const Film& f, game::GameControll* gc, game::PlayerManager* pm,
                     game::Tavik_Helper* helper, game::GameOver& go) {
    // Builds one film as a self-contained tree: camera, figures, weapons and a clip that ends in
    // the menu. The film index is not passed in; it follows from the order in which gameOverFilms
    // calls this.
    GameObject* root = Point(s, f.name, parent, {});
    GameObject* cam = CameraAt(s, "FilmCam", root, f.camAt, f.camEuler);
    viewCamera(*cam, 8);
    GameObject* head = Point(s, "PlayerHeadParent", cam, {});
    GameObject* headInner = Point(s, "PlayerHead", head, {});
    Point(s, "LighterLight", headInner, {0, 0, 0.5f})->SetActive(false);
    auto* ev = events(*root, gc, pm, helper);
    (void)ev;
    Animation& a = player(*root);
    auto clip = std::make_shared<AnimationClip>("GameOverFilm", f.length);
    // The path "FilmCam" must match the name of the camera object created above, or the drift has
    // nothing to move. The camera sinks by 0.3 and moves 0.8 along z over the whole film.
    clip->position("FilmCam", {{0, f.camAt}, {f.length, f.camAt + Vector3{0, -0.3f, 0.8f}}}, Interp::Smooth);
    // The fade is timed back from the end: the tub film of 18 seconds fades at 15.5 and loads the
    // menu at 18. A film has to be longer than 2.5 seconds for this to work.
    clip->event(f.length - 2.5f, "SetBlackScreen");
    clip->event(f.length, "LoadMenu");
    a.AddClip(clip);
    a.clip = "GameOverFilm";
    // Overrides the default from player(). As the root is inactive, the film begins when its root
    // is switched on, with no separate call to play it.
    a.playAutomatically = true;
    GameObject* vethra = Figure(s, "FilmVethra", root, f.camAt + Vector3{1.2f, -1.6f, 3}, Color(0.5f, 0.45f, 0.4f),
                                "FilmVethraModel");
    // Stands on exactly the same spot as the figure before it, so the two are meant as
    // alternatives and one has to be hidden when the film is shown.
    GameObject* remake = Figure(s, "FilmRemakeVethra", root, f.camAt + Vector3{1.2f, -1.6f, 3},
                                Color(0.6f, 0.3f, 0.3f), "FilmRemakeModel");
    GameObject* vovuvad = Figure(s, "FilmVovuvad", root, f.camAt + Vector3{-1.4f, -1.6f, 3.4f},
                                 Color(0.35f, 0.38f, 0.3f), "FilmVovuvadModel");
    GameObject* dyn = Piece(s, "Dymanite", vethra, {0.4f, 1, 0.2f}, {0.1f, 0.3f, 0.1f}, Color(0.7f, 0.1f, 0.05f),
                            Shape::Cylinder, false);
    GameObject* gun = Piece(s, "ShotGun", vovuvad, {0.4f, 1, 0.2f}, {0.08f, 0.08f, 0.9f}, Color(0.1f, 0.1f, 0.1f),
                            Shape::Box, false);
    dyn->SetActive(false);
    gun->SetActive(false);
    // Each film adds one entry to each of these lists, and its root is added to All_GameOver on
    // return. Index i therefore means the same film in all of them; adding a film without one of
    // these entries would shift the rest.
    go.All_Vethra.push_back(vethra);
    go.All_RemakeVethra.push_back(remake);
    go.All_Weapon_Vethra.push_back(dyn);
    go.All_Weapon_Vovuvad.push_back(gun);
    root->SetActive(false);
    return root;
}

void gameOverFilms(Scene& s, game::GameControll* gc, game::PlayerManager* pm, game::Tavik_Helper* helper) {
    if (!gc) return;
    GameObject* holder = s.CreateObject("GameOver");
    auto* go = holder->AddComponent<game::GameOver>();
    go->GameControll = gc;
    gc->GameOver = go;
    go->Player = gc->Player;
    go->BGM = gc->BGM_Ingame ? &gc->BGM_Ingame->gameObject() : nullptr;
    go->DisableObj = {gc->InteractionUIParent, gc->OptionButton};
    GameObject* tub = named(s, "TortyrTub");
    Transform* tubParent = tub ? tub->transform().parent() : nullptr;
    // Without a tub the first film is placed around the world origin; without a monster position
    // the lake film uses the fixed point below.
    const Vector3 tubAt = tub ? tub->transform().position() : Vector3{};
    const Vector3 lake = gc->MonsterPos ? gc->MonsterPos->transform().position() : Vector3{36, 0, 30};
    // The films stand where they happen: at the tub, at the lake, in the nursery corner and at the fuse box.
    const Film films[4] = {{"GameOverTub", tubAt + Vector3{0, 1.7f, -3}, {15, 0, 0}, 18},
                           {"GameOverMonster", lake + Vector3{0, 1.8f, -8}, {8, 0, 0}, 20},
                           {"GameOverBaby", {-30, 1.6f, -30}, {10, 0, 0}, 17},
                           {"GameOverElectricity", {-40, 1.6f, -30}, {10, 0, 0}, 23}};
    GameObject* parent = s.CreateObject("GameOverFilms");
    // The order of the table becomes the index in All_GameOver. The code below adds props to films
    // 1, 2 and 3 by number, so reordering the table would put them into the wrong film.
    for (const Film& f : films) go->All_GameOver.push_back(filmRoot(s, parent, f, gc, pm, helper, *go));
    // A tub holder whose parent holds the house's own tub.
    if (tubParent) go->TortyrTub = Point(s, "GameOverTubHolder", &tubParent->gameObject(), {});
    GameObject* film1 = go->All_GameOver[1].get();
    // Both sounds are switched off right after being set up, so they stay silent when the film
    // starts and each plays once when its object is activated.
    sound(*Point(s, "SplashSound", film1, {0, 0, 8}), hum("SplashSound", 2, 90, 0.3f), false)->gameObject().SetActive(false);
    sound(*Point(s, "CallSound", film1, {0, 0, 8}), hum("CallSound", 2, 140, 0.3f), false)->gameObject().SetActive(false);
    // The baby's film: a small figure crawling toward the view, then eating.
    GameObject* film2 = go->All_GameOver[2].get();
    GameObject* baby = Piece(s, "FilmBaby", film2, {-30, 0.3f, -26}, {0.5f, 0.5f, 0.7f}, Color(0.85f, 0.7f, 0.6f),
                             Shape::Capsule, false);
    Animation& babyAnim = player(*baby);
    auto walk = std::make_shared<AnimationClip>("walk_2", 0.7f);
    // Moves the baby 1.5 units nearer in 0.7 seconds, from z -26 to -27.5, with the film's camera
    // starting at z -30. The eating clip turns the body and has no position keys, so it plays
    // wherever the crawl left the figure.
    walk->position("", {{0, {-30, 0.3f, -26}}, {0.7f, {-30, 0.3f, -27.5f}}});
    auto eat = std::make_shared<AnimationClip>("eat", 1, WrapMode::Loop);
    eat->eulerRotation("", {{0, {0, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {0, 0, 0}}});
    babyAnim.AddClip(walk);
    babyAnim.AddClip(eat);
    go->BabyAnima = &babyAnim;
    // The electricity film: sparks and smoke at the fuse box.
    GameObject* film3 = go->All_GameOver[3].get();
    go->Elec = Piece(s, "Elec", film3, {-40, 1.5f, -26}, {0.6f, 0.6f, 0.6f}, Color(0.6f, 0.8f, 1), Shape::Sphere, false);
    // The smoke starts hidden inside its film, while Elec is visible as soon as the film is shown.
    Piece(s, "Smoke", film3, {-40, 2.2f, -26}, {1.2f, 1.2f, 1.2f}, Color(0.3f, 0.3f, 0.3f), Shape::Sphere, false)
        ->SetActive(false);
}

}  // namespace

void AttachEscapes(Scene& s) {
    auto* e = s.FindObjectOfType<game::EscapeManager>(true);
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* pick = s.FindObjectOfType<game::PickUp>(true);
    auto* items = s.FindObjectOfType<game::ItemsManager>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    // These two are required, and without them the scene is left untouched. The other managers may
    // be null and are passed on as they are.
    if (!e || !gc) return;
    // Has to come before the steps below: the flight, the start trigger and both fuel fillers take
    // their buttons, bar and closing text from this result.
    Ui u = buildControls(s, gc);

    e->IngameTimer = gc->IngameTimer;
    e->GameControll = gc;
    e->PlayerManager = pm;
    e->PickUp = pick;
    e->BlackScreen = gc->BlackScreen;
    e->DoorSounds = named(s, "DoorSounds");
    if (GameObject* unlock = childOf(e->DoorSounds.get(), "Unlock")) sound(*unlock, hum("Unlock", 1.2f, 180, 0.3f), false);
    e->DisableObj = {gc->InteractionUIParent, gc->OptionButton};
    e->EndText = u.endText;
    boatEnding(s, *e, gc, pm, helper);
    flightEnding(s, *e, u, gc, pm, helper);

    if (GameObject* zone = named(s, "StartBoatTrigger")) {
        auto* start = zone->AddComponent<game::StartBoatTrigger>();
        start->ItemsManager = items;
        start->PickUp = pick;
        start->KeyControll = gc->KeyControll;
        start->EscapeManager = e;
        start->StartButton = u.start;
        // The link runs both ways: the trigger knows the managers, and GameControll gets the
        // trigger back so that it can reach it.
        gc->StartBoatTrigger = start;
    }
    GameObject* view = pm && pm->P_Cam ? pm->P_Cam.get() : nullptr;
    if (view) {
        // Both fillers sit on the player's camera and share one Gas button and one progress bar,
        // so a change to either control affects boat and helicopter alike.
        auto* boat = view->AddComponent<game::FillGasline>();
        auto* heli = view->AddComponent<game::FillGasline2>();
        boat->ItemsManager = heli->ItemsManager = items;
        boat->Tavik_Helper = heli->Tavik_Helper = helper;
        boat->PickUp = heli->PickUp = pick;
        boat->EscapeManager = heli->EscapeManager = e;
        boat->GameControll = heli->GameControll = gc;
        boat->Progress = heli->Progress = u.progress;
        boat->ProgressLine = heli->ProgressLine = u.progressLine;
        boat->Gas = heli->Gas = u.gas;
        boat->OilLock = named(s, "OilLock");
        // Must follow the lookup of OilLock, whose resting angles it reads; a missing cap is
        // tolerated.
        tankCap(boat->OilLock.get());
        if (GameObject* tank = named(s, "HeliFuelCollider")) {
            GameObject* run = Point(s, "HeliFuelSound", tank, {});
            sound(*run, hum("HeliFuelSound", 2, 110, 0.15f), true);
            // The looping fuel sound is heard by switching this object on and stopped by switching
            // it off, which is why the filler is given the object and not the source.
            run->SetActive(false);
            heli->Aud = run;
        }
    }
    lakeMonster(s, gc, pm);
    gameOverFilms(s, gc, pm, helper);
}

void AttachEndScene(Scene& s) {
    GameObject* cam = named(s, "Cam");
    if (!cam) return;
    auto* end = s.CreateObject("DoorEndManager")->AddComponent<game::DoorEndManager>();
    auto* stylizer = cam->AddComponent<RetroStylizer>();
    // The stylizer starts disabled, and the manager receives both it and the four palettes, stored
    // so that list index and built-in number agree.
    stylizer->setEnabled(false);
    viewCamera(*cam, 1);
    end->Stylizer = stylizer;
    for (int i = 0; i < 4; ++i) end->_Palette.push_back(StylizerPalette::Builtin(i));
    end->Cam = cam;
    // Each row ties a field of the manager to the scene object of the given name, through a
    // pointer to member. A new prop needs one more row; a name not found in the scene leaves its
    // field null.
    for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject> game::DoorEndManager::*, const char*>>{
             {&game::DoorEndManager::Tree, "Tree"},
             {&game::DoorEndManager::RemakeVethra, "RemakeVethra"},
             {&game::DoorEndManager::LighterLight, "LighterLight"},
             {&game::DoorEndManager::ShotGun, "ShotGun"},
             {&game::DoorEndManager::Dynimate, "Dynimate"},
             {&game::DoorEndManager::Christmas, "Christmas"},
             {&game::DoorEndManager::Halloween, "Halloween"},
             {&game::DoorEndManager::Vethra, "Vethra"},
             {&game::DoorEndManager::Vovuvad, "Vovuvad"},
             {&game::DoorEndManager::VethraPos, "VethraPos"},
             {&game::DoorEndManager::VovuvadPos, "VovuvadPos"},
             {&game::DoorEndManager::VethraCarPos, "VethraCarPos"},
             {&game::DoorEndManager::VovuvadCarPos, "VovuvadCarPos"},
             {&game::DoorEndManager::VethraAlonePos, "VethraAlonePos"},
             {&game::DoorEndManager::VovuvadAlonePos, "VovuvadAlonePos"},
             {&game::DoorEndManager::Car, "Car"}})
        end->*field = named(s, name);
    end->FovNum = 60;
    // The camera's walk up to the house ends in the menu.
    cam->AddComponent<game::AnimationEvents>();
    // Whichever of the three walks is played, the menu loads 8 seconds in. A clip missing from the
    // camera is passed over by withEvents.
    for (const char* clip : {"NoHome", "VethraOrVovuvadHome", "BothHome"}) withEvents(*cam, clip, {{8, "LoadMenu"}});
}

}  // namespace hh::content
