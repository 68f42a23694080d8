// The house's hiding places and ways through, as the "Game" scene carries
// them: every lying place of the list "GameControll.All_Hide" (the beds and
// the helicopter's seat), the closets and open spots, the ladder, the
// climbable window with its two side volumes, the trapdoor, the creaking
// boards, the things that fall, the knock-over and sound volumes and the
// floor zones get their components, wired to the player, the game
// controller and the door ray; the hide button's two faces and the
// helicopter's start button join the play controls; the player gains its
// lying-down and climbing clips, pushes what it walks into, and the things in
// its hand trail the view.
#include <cmath>

#include "content/UiSprites.h"
#include "content/house/HouseFall.h"
#include "content/house/HouseIndex.h"
#include "content/player/PlayerContent.h"
#include "content/player/PlayerRig.h"
#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/BedHide.h"
#include "player/CheckPlayerPos.h"
#include "player/DisableObjFallFloor.h"
#include "player/DoorRay.h"
#include "player/FallluckaTrigger.h"
#include "player/ItemsManager.h"
#include "player/KnarrPoints.h"
#include "player/LaderControll.h"
#include "player/ObjHolder.h"
#include "player/PlayerFall.h"
#include "player/PlayerHide.h"
#include "player/PlayerManager.h"
#include "player/PlayerPush.h"
#include "player/TriggerObjByPlayer.h"
#include "player/WindowControll.h"

namespace hh::content {

namespace {

using game::PlayerManager;

// Returns the component the object has, or adds it, so attaching again rewires the same one
// instead of stacking a second.
template <class T>
T* ensure(GameObject& o) {
    T* c = o.GetComponent<T>();
    return c ? c : o.AddComponent<T>();
}

// An object waiting to be destroyed can still be found by name, so it is passed over; otherwise a
// reference could go to something about to vanish.
GameObject* firstNamed(Scene& scene, const std::string& name) {
    for (GameObject* o : scene.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

GameObject* childNamed(GameObject& o, const char* name) {
    Transform* t = o.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The search goes through the parent, so an object at the top of the scene has no siblings here
// and gives null.
GameObject* siblingNamed(GameObject& o, const char* name) {
    Transform* p = o.transform().parent();
    Transform* t = p ? p->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Blend and range are set even on a source that was already there. The caller adds the clip, if
// one is needed.
AudioSource* sourceOn(GameObject& o, float range = 20) {
    auto* a = ensure<AudioSource>(o);
    a->spatialBlend = 1;
    a->maxDistance = range;
    return a;
}

// ---- sounds ----

AudioClipRef rustle(const char* name, float seconds, uint32_t seed) {
    auto b = Synth::PinkNoise(seconds, 1, seed);
    Synth::BandPass(b, 1300, 0.8f);
    Synth::Envelope(b, {0.05f, 0.15f, 0.5f, 0.25f});
    Synth::Normalize(b, 0.45f);
    return Synth::Clip(name, std::move(b));
}

// Gives a raw buffer so that callers can layer it, and leaves levelling to them. The tone lies at
// a quarter of the noise band: 380 Hz gets a 95 Hz body, and 0.12 s decays with 0.024 s.
Synth::Buffer knock(float seconds, float hz, uint32_t seed) {
    auto b = Synth::WhiteNoise(seconds, 1, seed);
    Synth::BandPass(b, hz, 2);
    Synth::Mix(b, Synth::Sine(seconds, hz * 0.25f, 0.5f));
    Synth::Decay(b, seconds * 0.2f);
    return b;
}

AudioClipRef climbing() {
    Synth::Buffer b;
    // The knocks start at 0, 0.3, 0.6 and 0.9 s, alternating between 380 and 420 Hz like two feet.
    // The short silence afterwards keeps the last knock off the first one when the clip loops.
    for (int i = 0; i < 4; ++i) Synth::Mix(b, knock(0.12f, 380 + 40.0f * float(i % 2), 300 + uint32_t(i)), 0.3f * float(i));
    Synth::Append(b, Synth::Silence(0.05f));
    Synth::Normalize(b, 0.55f);
    return Synth::Clip("Lader", std::move(b));
}

AudioClipRef windowClimb(bool out) {
    // The knock is the landing. Going out it comes at 0.9 s, after the 0.8 s of rustling; coming
    // in it falls at 0.6 s, while the rustling fades.
    auto b = Synth::PinkNoise(0.8f, 0.6f, out ? 401 : 402);
    Synth::BandPass(b, 600, 1);
    Synth::FadeIn(b, 0.2f);
    Synth::FadeOut(b, 0.3f);
    Synth::Mix(b, knock(0.25f, 260, out ? 403 : 404), out ? 0.9f : 0.6f);
    Synth::Normalize(b, 0.6f);
    return Synth::Clip(out ? "AudioWindow_Out" : "AudioWindow_In", std::move(b));
}

AudioClipRef floorCreak(uint32_t seed) {
    // Both sweeps fall in pitch. The seed changes only the faint noise, so boards differ slightly
    // but creak at the same pitch.
    auto b = Synth::Chirp(Synth::Wave::Saw, 0.8f, 150, 95, 0.5f);
    Synth::Mix(b, Synth::Chirp(Synth::Wave::Saw, 0.8f, 163, 110, 0.3f));
    Synth::BandPass(b, 520, 2.5f);
    Synth::Mix(b, Synth::PinkNoise(0.8f, 0.05f, seed));
    Synth::Envelope(b, {0.1f, 0.2f, 0.7f, 0.3f});
    Synth::Normalize(b, 0.65f);
    return Synth::Clip("Knarr", std::move(b));
}

AudioClipRef clatter(uint32_t seed) {
    Synth::Buffer b;
    for (int i = 0; i < 4; ++i) {
        auto hit = Synth::WhiteNoise(0.12f, 1, seed + uint32_t(i));
        Synth::HighPass(hit, 1500 + 400.0f * float(i));
        Synth::Decay(hit, 0.03f);
        // Squaring the index spreads the hits to 0, 0.07, 0.28 and 0.63 s, while the gain falls to
        // 1, 1/2, 1/3 and 1/4, like something bouncing to rest.
        Synth::Mix(b, hit, 0.07f * float(i * i), 1.0f / float(i + 1));
    }
    Synth::Normalize(b, 0.8f);
    return Synth::Clip("FallClatter", std::move(b));
}

AudioClipRef musicBox() {
    Synth::Buffer b;
    const float notes[] = {659.3f, 587.3f, 523.3f, 493.9f, 523.3f, 440.0f, 392.0f, 440.0f};
    // Notes begin every 0.42 s but last 0.9 s, so each rings into the next. The quieter tone an
    // octave up gives the metallic colour.
    for (int i = 0; i < 8; ++i) {
        auto n = Synth::Sine(0.9f, notes[i], 0.5f);
        Synth::Mix(n, Synth::Sine(0.9f, notes[i] * 2, 0.15f));
        Synth::Decay(n, 0.25f);
        Synth::Mix(b, n, 0.42f * float(i));
    }
    Synth::Normalize(b, 0.5f);
    return Synth::Clip("MusicBox", std::move(b));
}

// ---- the play controls ----

GameObject* faceButton(Scene& scene, GameObject& controls, const char* holderName, const char* caption) {
    // A holder already in the scene is returned as it is, without applying the caption. The check
    // also keeps a second run from adding another button.
    if (GameObject* existing = firstNamed(scene, holderName)) return existing;
    GameObject* holder = scene.CreateObject(holderName, &controls);
    holder->AddComponent<RectTransform>()->Place({1, 0}, {-110, 570}, {110, 110});
    // The game finds the button by the name of what is under the finger: both faces are "Hide".
    GameObject* face = scene.CreateObject("Hide", holder);
    face->AddComponent<RectTransform>()->Stretch();
    auto* image = face->AddComponent<Image>();
    image->sprite = DiscSprite(scene);
    image->color = Color{0.55f, 0.65f, 0.9f, 0.75f};
    face->AddComponent<Button>();
    GameObject* label = scene.CreateObject("HideLabel", face);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 22;
    text->alignment = TextAnchor::MiddleCenter;
    // The holder is what gets shown and hidden; the two faces share a name, so only the holders
    // tell them apart.
    holder->SetActive(false);
    return holder;
}

GameObject* startButton(Scene& scene, GameObject& controls) {
    // Reused by name like the hide faces, and likewise created inactive.
    if (GameObject* existing = firstNamed(scene, "StartButton")) return existing;
    GameObject* b = scene.CreateObject("StartButton", &controls);
    b->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 250}, {240, 90});
    b->AddComponent<Image>()->color = Color{0.75f, 0.2f, 0.15f, 0.8f};
    b->AddComponent<Button>();
    GameObject* label = scene.CreateObject("StartButtonLabel", b);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->text = "START";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleCenter;
    b->SetActive(false);
    return b;
}

// ---- the player's clips ----

// Sliding under: the view sinks the last bit into place, ending in the standing pose.
void addBedSetClip(Animation& base) {
    // The name check keeps the clip from being added twice. The view starts 0.3 above the rest
    // height and reaches it at 0.5 s; taking that height from the player's own constant avoids a
    // jump when the clip ends.
    if (base.state("BedSet")) return;
    const Vector3 rest{0, PlayerManager::kCameraShakeAnimY[0], 0};
    auto c = std::make_shared<AnimationClip>("BedSet", 0.5f);
    c->position("CameraShakeAnim", {{0, rest + Vector3{0, 0.3f, 0}}, {0.5f, rest}}, Interp::Smooth);
    base.AddClip(c);
}

// Through the window: a duck under the frame, the leg over the sill, up again.
void addWindowClip(Animation& bob) {
    if (bob.state("PlayerWindow")) return;
    // The clip starts and ends at this position, so it has to match where the animated object
    // rests or the view would jump. At 0.45 s the height is down to about -0.16.
    const Vector3 rest{0, 0.1416802f, 0};
    auto c = std::make_shared<AnimationClip>("PlayerWindow", 1.5f);
    c->position("", {{0, rest}, {0.45f, rest + Vector3{0.05f, -0.3f, 0}}, {1.0f, rest + Vector3{-0.05f, -0.25f, 0}},
                     {1.5f, rest}},
                Interp::Smooth);
    bob.AddClip(c);
}

// ---- the places ----

struct Wiring {
    // The lookups shared by the helpers below, done once. The pointers are borrowed. The
    // controller, player manager, player and last position are set by the entry function; the
    // helper, the two faces and the start button may be null.
    Scene& scene;
    game::GameControll* gc;
    game::Tavik_Helper* helper;
    PlayerManager* pm;
    GameObject* player;
    GameObject* lastPos;
    GameObject* hideFace;
    GameObject* outFace;
    GameObject* start;
};

game::BedHide* lyingPlace(const Wiring& w, GameObject& trigger) {
    auto* bed = ensure<game::BedHide>(trigger);
    bed->GameControll = w.gc;
    bed->Tavik_Helper = w.helper;
    bed->PlayerManager = w.pm;
    bed->Player = w.player;
    bed->PlayerLastPos = w.lastPos;
    bed->HideBed = w.hideFace;
    bed->OutBed = w.outFace;
    // The two clips are made for the first place and shared by the later ones.
    static const AudioClipRef in = rustle("HideBedSounds", 0.6f, 201), out = rustle("OutBedSounds", 0.45f, 202);
    bed->HideBedSounds = in;
    bed->OutBedSounds = out;
    sourceOn(trigger, 12);
    bed->ItemsManager = w.scene.FindObjectOfType<game::ItemsManager>(true);
    bed->EscapeManager = w.scene.FindObjectOfType<game::EscapeManager>(true);
    // This one name marks the helicopter's seat. Only there do the start button and the crash exit
    // get wired; renaming the trigger would turn it into an ordinary bed.
    bed->IsHeli = trigger.name() == "Trigger4";
    if (bed->IsHeli) {
        bed->StartButton = w.start;
        bed->CrashOutPos = siblingNamed(trigger, "CrashOutPos");
    }
    return bed;
}

void hidingVolume(const Wiring& w, GameObject& volume, bool closet) {
    auto* hide = ensure<game::PlayerHide>(volume);
    hide->HideOnCloset = closet;
    hide->PlayerManager = w.pm;
    hide->PlayerLastPos = w.lastPos;
    // Only an open spot is given a position for the player, taken from beside the volume; a
    // closet's stays as it was.
    if (!closet) hide->PlayerPos = siblingNamed(volume, "PlayerPos");
}

game::LaderControll* ladder(const Wiring& w, GameObject& lader) {
    // The controller sits on the foot trigger, but its end points and speaker are looked up on the
    // ladder itself. Without a foot the ladder is left unwired.
    GameObject* foot = childNamed(lader, "LaderTrigger");
    if (!foot) return nullptr;
    auto* c = ensure<game::LaderControll>(*foot);
    c->GameControll = w.gc;
    c->PlayerManager = w.pm;
    c->Player = w.player;
    c->DownPos = childNamed(lader, "DownPos");
    c->UpPos = childNamed(lader, "UpPos");
    if (GameObject* speaker = childNamed(lader, "LaderSound")) {
        AudioSource* sound = sourceOn(*speaker, 15);
        static const AudioClipRef clip = climbing();
        sound->clip = clip;
        sound->loop = true;
        sound->playOnAwake = true;
        // With play on awake set, enabling the source is what starts the looping sound, so it has
        // to be off until someone climbs.
        sound->setEnabled(false);
        c->Lader = sound;
    }
    return c;
}

game::WindowControll* climbableWindow(const Wiring& w, GameObject& leaf) {
    // The controller goes on the leaf's parent, and the positions and side volumes are the leaf's
    // siblings, so a leaf without a parent cannot be climbed.
    Transform* frame = leaf.transform().parent();
    if (!frame) return nullptr;
    auto* c = ensure<game::WindowControll>(frame->gameObject());
    c->GameControll = w.gc;
    c->PlayerManager = w.pm;
    c->WindowAnima = w.pm ? w.pm->AnimaControll_Ani.get() : nullptr;
    c->Window = &leaf;
    // The player sleeps inactive while the scene is built: its own controller reference comes later.
    c->Player = w.player ? w.player->GetComponent<CharacterController>() : nullptr;
    c->OutPos = siblingNamed(leaf, "OutPos");
    c->RoomPos = siblingNamed(leaf, "RoomPos");
    // Order matters: index 0 is the way out and index 1 the way in.
    static const std::vector<AudioClipRef> sounds{windowClimb(true), windowClimb(false)};
    c->AudioWindow = sounds;
    sourceOn(leaf, 20);
    // The player wakes inside.
    c->OnRoom = true;
    // Each side volume needs the controller to report to; a side that is missing is skipped and
    // the other still works.
    for (const char* side : {"RoomTrigger", "OutTrigger"})
        if (GameObject* v = siblingNamed(leaf, side)) {
            auto* t = ensure<game::TriggerObjByPlayer>(*v);
            t->GameControll = w.gc;
            t->WindowControll = c;
        }
    return c;
}

void trapdoor(const Wiring& w, GameObject& trigger) {
    auto* c = ensure<game::FallluckaTrigger>(trigger);
    // The hatch and the fall volume are found by name anywhere in the scene. Without the volume
    // the trigger still gets its hatch, and the fall is left out.
    c->FallLucka = firstNamed(w.scene, "FallLucka");
    GameObject* volume = firstNamed(w.scene, "PlayerFall");
    c->PlayerFall = volume;
    if (!volume) return;
    auto* fall = ensure<game::PlayerFall>(*volume);
    fall->Once = true;
    fall->PlayerManager = w.pm;
}

void creakingBoard(GameObject& point, uint32_t seed) {
    GameObject* step = childNamed(point, "KnarrTrigger");
    if (!step) return;
    auto* board = ensure<game::KnarrPoints>(*step);
    AudioSource* sound = sourceOn(*step, 18);
    // The clip is built anew for each board, since the seed differs; it is not shared like the
    // other sounds.
    sound->clip = floorCreak(seed);
    board->aud = sound;
}

void fallingThing(Scene& scene, GameObject& trigger, const HouseFall& setup) {
    auto* c = ensure<game::DisableObjFallFloor>(trigger);
    c->IsRespawnObj = setup.respawn;
    c->IsNotCollider = setup.notCollider;
    static const AudioClipRef sound = clatter(501);
    sourceOn(trigger, 22)->clip = sound;
    // The trigger hangs under the thing that falls, so its parent is what has to come back. A
    // thing that does not respawn needs no home position.
    Transform* thing = trigger.transform().parent();
    if (!setup.respawn || !thing) return;
    // It stands back where the house put it.
    GameObject* home = scene.CreateObject(thing->gameObject().name() + "_RespawnPos", thing->parent() ? &thing->parent()->gameObject() : nullptr);
    // The marker is a sibling of the thing, not its child, so it stays behind when the thing
    // falls. The pose is copied in world space now, while the thing still stands in place.
    home->transform().setPositionAndRotation(thing->position(), thing->rotation());
    c->RespawnPos = home;
}

void knockOver(const Wiring& w, GameObject& volume, bool playsSound) {
    auto* t = ensure<game::TriggerObjByPlayer>(volume);
    t->GameControll = w.gc;
    t->IsPlayerAudio = playsSound;
    // A plain knock-over volume ends here and gets no sound source.
    if (!playsSound) return;
    AudioSource* sound = sourceOn(volume, 12);
    static const AudioClipRef tune = musicBox();
    sound->clip = tune;
    sound->playOnAwake = true;
    // As with the ladder, the tune starts when the source is enabled, so it waits switched off.
    sound->setEnabled(false);
}

void floorZone(const Wiring& w, GameObject& zone) {
    auto* c = ensure<game::CheckPlayerPos>(zone);
    c->GameControll = w.gc;
    const std::string& name = zone.name();
    // All four flags are written from the name, so at most one is true and old values do not
    // linger.
    c->OnCellar = name == "OnCellar";
    c->OnFloor1 = name == "OnFloor1";
    c->OnFloor2 = name == "OnFloor2";
    c->OnFloor3 = name == "OnFloor3";
}

// The things in hand trail the view a little as it turns: they hang on a follower of the camera
// rather than on the camera itself. It lives under the player, so it goes when the player goes.
void handFollower(const Wiring& w) {
    // Without a camera or its "HandItems" child there is nothing to move, and no holder is
    // created.
    GameObject* view = w.pm->P_Cam.get();
    Transform* hand = view ? view->transform().Find("HandItems") : nullptr;
    if (!hand || !w.player) return;
    GameObject* holder = w.scene.CreateObject("HandHolder", w.player);
    // The holder takes the camera's pose before the hand is moved over. The hand keeps its local
    // offset, so with equal poses it appears in the same spot as before.
    holder->transform().setPositionAndRotation(view->transform().position(), view->transform().rotation());
    hand->SetParent(&holder->transform(), false);
    auto* follow = holder->AddComponent<game::ObjHolder>();
    follow->PlayerManager = w.pm;
    follow->目标位置 = view;
    follow->参数 = 14;
}

// Without a house index the result is empty, and references whose object is gone are dropped, so
// callers can use each pointer directly.
std::vector<GameObject*> listed(Scene& scene, const char* list) {
    std::vector<GameObject*> out;
    if (const HouseIndex* house = scene.findSystem<HouseIndex>())
        for (const auto& r : house->list(list))
            if (GameObject* o = r.get()) out.push_back(o);
    return out;
}

}  // namespace

// Run this once the house, the player and the play controls exist, because everything is found by
// type, name or house list. Without a game controller or a player manager it does nothing. Other
// absent parts are skipped one by one, so a partial scene still gets what it can.
void AttachHidingAndTraversal(Scene& scene) {
    auto* gc = scene.FindObjectOfType<game::GameControll>(true);
    auto* pm = scene.FindObjectOfType<PlayerManager>(true);
    if (!gc || !pm) return;
    GameObject* controls = gc->InteractionUIParent.get();
    GameObject* lastPos = firstNamed(scene, "PlayerLastPos");
    // The places share this marker, so one is created if the scene has none.
    if (!lastPos) lastPos = scene.CreateObject("PlayerLastPos");
    Wiring w{scene,
             gc,
             scene.FindObjectOfType<game::Tavik_Helper>(true),
             pm,
             &pm->gameObject(),
             lastPos,
             controls ? faceButton(scene, *controls, "HideBed", "Hide") : nullptr,
             controls ? faceButton(scene, *controls, "OutBed", "Out") : nullptr,
             controls ? startButton(scene, *controls) : nullptr};

    // The player: lying down, climbing through, pushing; a view that holds close walls.
    if (Animation* base = pm->BaseAnima.get()) addBedSetClip(*base);
    if (Animation* bob = pm->AnimaControll_Ani.get()) addWindowClip(*bob);
    ensure<game::PlayerPush>(pm->gameObject());
    if (GameObject* view = pm->P_Cam.get()) SetPlayerViewNearClip(*view);
    handFollower(w);

    std::vector<Ref<GameObject>> places;
    for (GameObject* trigger : listed(scene, "GameControll.All_Hide"))
        if (lyingPlace(w, *trigger)) places.push_back(trigger);
    // The controller's list is replaced only when places were found; an empty house list leaves
    // the earlier one standing.
    if (!places.empty()) gc->All_Hide = places;
    for (GameObject* v : listed(scene, "PlayerHide.Closets")) hidingVolume(w, *v, true);
    for (GameObject* v : listed(scene, "PlayerHide.OpenSpots")) hidingVolume(w, *v, false);
    // The seed rises by one per board, 601, 602 and so on, so neighbouring boards do not sound
    // exactly alike.
    uint32_t seed = 601;
    for (GameObject* p : listed(scene, "KnarrPoints")) creakingBoard(*p, seed++);

    // The ray may be missing; ladder and window are still wired, they are just not reported to it.
    auto* ray = scene.FindObjectOfType<game::DoorRay>(true);
    if (GameObject* lader = firstNamed(scene, "Lader"))
        if (game::LaderControll* c = ladder(w, *lader); c && ray) ray->LaderControll = c;
    if (GameObject* leaf = firstNamed(scene, "Window"))
        if (game::WindowControll* c = climbableWindow(w, *leaf); c && ray) ray->WindowControll = c;
    if (GameObject* trigger = firstNamed(scene, "FallluckaTrigger")) trapdoor(w, *trigger);

    for (HouseFall* fall : scene.FindObjectsOfType<HouseFall>(true)) fallingThing(scene, fall->gameObject(), *fall);
    // These volumes must get their components before the loop further down, which hands the window
    // controller to every such component it finds.
    for (GameObject* v : scene.FindAllByName("TriggerByPlayer")) knockOver(w, *v, false);
    for (GameObject* v : scene.FindAllByName("PlayerAudioTrigger")) knockOver(w, *v, true);
    // The house has one window: every player volume knows it, as the side volumes must.
    if (ray && ray->WindowControll)
        for (auto* v : scene.FindObjectsOfType<game::TriggerObjByPlayer>(true)) v->WindowControll = ray->WindowControll;
    // Other objects may carry the same names; only those with a collider can notice the player, so
    // only they become zones.
    for (const char* zone : {"OnCellar", "OnFloor1", "OnFloor2", "OnFloor3"})
        for (GameObject* z : scene.FindAllByName(zone))
            if (z->GetComponent<Collider>()) floorZone(w, *z);
}

}  // namespace hh::content
