// The player object as the game scene carries it:
//
//   Player (PlayerManager, character controller, rigid body, base clips, audio)
//     FollowPoint, CheckResetFloor, GroundCheck (feet), PlayerHead
//     CameraShakeAnim (shake clips)
//       RotatePivot (the bad landing)
//         AnimaControll (head bob, the chute slide; Soplucka_Controll)
//           Main Camera (camera, listener, DoorRay)
//
// The capsule is 2.45 units tall as the game's tables say; the whole rig is
// scaled so that it stands 1.84 m and passes the house's 2.25 m doorways.
#include "content/player/PlayerRig.h"

#include "content/UiSprites.h"
#include "flow/AudioManager.h"
#include "flow/BGM_Holder.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "player/DoorRay.h"
#include "player/PlayerManager.h"
#include "player/Soplucka_Controll.h"

namespace hh::content {

namespace {

using game::PlayerManager;

// Local lengths in this file are before scaling: a capsule radius of 0.4 becomes 0.3 m, and the
// 2.45 height about 1.84 m.
constexpr float kRigScale = 0.75f;
constexpr int kPlayerLayer = 3;
constexpr int kSightLayer = 1;  // TransparentFX

// Finds the named child or creates it, and sets its local position in both cases, so a child the
// scene already had is moved to the rig's layout.
GameObject* child(Scene& scene, GameObject* parent, const std::string& name, Vector3 local) {
    GameObject* o = nullptr;
    if (Transform* t = parent->transform().Find(name)) {
        o = &t->gameObject();
    } else {
        o = scene.CreateObject(name, parent);
    }
    o->transform().setLocalPosition(local);
    return o;
}

// Returns the component the object already has, or adds one. This lets the builder complete a
// half-made player without doubling components; the settings made afterwards apply to old and new
// alike.
template <class T>
T* ensure(GameObject& o) {
    T* c = o.GetComponent<T>();
    return c ? c : o.AddComponent<T>();
}

// ---- clips ----

void addCrouchClips(Animation& base) {
    const float t = 0.35f;
    auto crouch = std::make_shared<AnimationClip>("PlayerHukarSig", t);
    auto stand = std::make_shared<AnimationClip>("PlayerReserSig", t);
    // Each table holds the standing height at index 0 and the crouched one at index 1. The paths
    // are relative to the player, so the children must keep these names and stay directly under
    // it.
    const struct {
        const char* path;
        const float* y;
    } points[] = {{"FollowPoint", PlayerManager::kFollowPointY},
                  {"CheckResetFloor", PlayerManager::kCheckResetFloorY},
                  {"CameraShakeAnim", PlayerManager::kCameraShakeAnimY}};
    for (const auto& p : points) {
        const Vector3 up{0, p.y[0], 0}, down{0, p.y[1], 0};
        // The two clips are mirror images of equal length. They set whole positions, which holds x
        // and z of these children at zero.
        crouch->position(p.path, {{0, up}, {t, down}}, Interp::Smooth);
        stand->position(p.path, {{0, down}, {t, up}}, Interp::Smooth);
    }
    base.AddClip(crouch);
    base.AddClip(stand);
}

void addHeadBobClips(Animation& bob) {
    // The same height BuildPlayerRig gives AnimaControll. The keys are absolute local positions,
    // so a change in only one of the two places would make the view jump when a clip starts.
    const Vector3 rest{0, 0.1416802f, 0};
    auto loop = [&](const char* name, float length, float lift, float sway) {
        auto c = std::make_shared<AnimationClip>(name, length, WrapMode::Loop);
        // One loop is two steps: up to one side, back through rest, up to the other side, and rest
        // again. With a length of 0.6 the peaks come at 0.15 and 0.45 seconds. First and last key
        // are equal, so the loop has no seam.
        c->position("",
                    {{0, rest},
                     {length * 0.25f, rest + Vector3{sway, lift, 0}},
                     {length * 0.5f, rest},
                     {length * 0.75f, rest + Vector3{-sway, lift, 0}},
                     {length, rest}},
                    Interp::Smooth);
        bob.AddClip(c);
    };
    loop("idle_1", 3.0f, 0.012f, 0);
    loop("HeadBobAnimation2", 0.6f, 0.045f, 0.015f);
    loop("HeadBobAnimation3", 0.45f, 0.07f, 0.025f);
    // Down the garbage chute: a drop, a slide, then out (the event lets the player go).
    auto chute = std::make_shared<AnimationClip>("SopluckaAnima", 2.4f);
    // Only the view travels, by offsets from rest; the last 0.2 seconds bring it back from 2.4
    // down and 2.5 forward.
    chute->position("", {{0, rest}, {0.4f, rest + Vector3{0, -1.2f, 0.3f}}, {2.2f, rest + Vector3{0, -2.4f, 2.5f}},
                         {2.4f, rest}},
                    Interp::Smooth);
    // Placed on the last key, so it comes when the view is back at rest. Soplucka_Controll sits on
    // the same object as this Animation.
    chute->event(2.4f, "EndJump");
    bob.AddClip(chute);
}

void addLandBadClip(Animation& pivot) {
    auto c = std::make_shared<AnimationClip>("playerLandBad", 3.55f);
    // Tips over within 0.25 seconds, lies almost still until 3.2, then rights itself in 0.35. It
    // turns RotatePivot, one level above the head bob, so neither clip overwrites the other's
    // values.
    c->eulerRotation("", {{0, {0, 0, 0}}, {0.25f, {25, 0, 40}}, {3.2f, {22, 0, 38}}, {3.55f, {0, 0, 0}}},
                     Interp::Smooth);
    pivot.AddClip(c);
}

void addElectricClip(Animation& shake) {
    auto c = std::make_shared<AnimationClip>("playerElectric", 3.2f);
    std::vector<Key<Vector3>> keys;
    // 65 keys, 0.05 seconds apart, flip from side to side: key 1 is {2, 4, 2.8} and key 2 the same
    // with minus signs. From key 60, at 3.0 seconds, the strength is zero, so the shake ends
    // level.
    for (int i = 0; i <= 64; ++i) {
        const float s = (i % 2 ? 1.0f : -1.0f) * (i < 60 ? 4.0f : 0.0f);
        keys.push_back({3.2f * float(i) / 64, {s * 0.5f, s, s * 0.7f}});
    }
    c->eulerRotation("", std::move(keys));
    shake.AddClip(c);
}

// ---- sounds ----

AudioClipRef noiseClip(const std::string& name, float seconds, float lowPass, float decay, uint32_t seed,
                       float peak = 0.6f) {
    // Normalizing comes last because the filter and the decay both change the loudness; that way
    // the clip really reaches `peak`. The seed fixes the noise, so a sound is the same on each
    // run.
    auto b = Synth::WhiteNoise(seconds, 1, seed);
    Synth::LowPass(b, lowPass);
    Synth::Decay(b, decay);
    Synth::Normalize(b, peak);
    return Synth::Clip(name, std::move(b));
}

void fillClips(std::vector<AudioClipRef>& set, const std::string& name, float lowPass, float decay, uint32_t seed) {
    // A set that already holds clips is left as it is, even if it has fewer than three.
    if (!set.empty()) return;
    // Three variants of one step, each a little brighter and from its own noise. For
    // WoodStep_Player the cutoffs are 600, 672 and 744 with seeds 101 to 103; the callers' seeds
    // lie ten apart, so the sets share none.
    for (uint32_t i = 0; i < 3; ++i)
        set.push_back(noiseClip(name, 0.22f, lowPass * (1 + 0.12f * float(i)), decay, seed + i, 0.5f));
}

void fillPlayerSounds(game::AudioManager& a) {
    // Each clip is made only where the scene has none, so sounds assigned earlier win.
    if (!a.蹲起音效) a.蹲起音效 = noiseClip("蹲起音效", 0.3f, 900, 0.08f, 61, 0.4f);
    if (!a.PlyaerFall) a.PlyaerFall = noiseClip("PlyaerFall", 0.6f, 180, 0.15f, 67, 0.9f);
    if (!a.TomatoHit) a.TomatoHit = noiseClip("TomatoHit", 0.3f, 1400, 0.05f, 71, 0.7f);
    fillClips(a.WoodStep_Player, "WoodStep_Player", 600, 0.035f, 101);
    fillClips(a.WoodStep_Nightmare, "WoodStep_Nightmare", 300, 0.06f, 111);
    fillClips(a.SnowStep, "SnowStep", 2500, 0.05f, 121);
    fillClips(a.GrusStep, "GrusStep", 4000, 0.04f, 131);
}

AudioClipRef wind() {
    // Has no decay, unlike the other sounds here, because it is played as a loop and a fading tail
    // would be heard as pulsing.
    auto b = Synth::PinkNoise(2.0f, 1, 141);
    Synth::BandPass(b, 500, 0.7f);
    Synth::Normalize(b, 0.5f);
    return Synth::Clip("PlayerFallSound", std::move(b));
}

// ---- interface ----

GameObject* uiObject(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
    // An existing object is returned as it stands: anchor, position and size apply only to a new
    // one, so a layout made by the scene survives. This differs from child(), which moves what it
    // finds.
    if (Transform* t = parent->transform().Find(name)) return &t->gameObject();
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

GameObject* interfaceParent(Scene& scene, game::GameControll* gc) {
    if (gc && gc->InteractionUIParent) return gc->InteractionUIParent.get();
    EventSystem::Ensure(scene);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* controls = scene.CreateObject("InteractionUIParent", canvas);
    controls->AddComponent<RectTransform>()->Stretch();
    // Remembered so that later calls find this parent. Without a GameControll each call would
    // build another canvas.
    if (gc) gc->InteractionUIParent = controls;
    return controls;
}

// The door button belongs with the buttons that act on what the player looks at, when the scene groups them.
GameObject* interactionGroup(game::GameControll* gc, GameObject* controls) {
    return gc && gc->InteractionUI ? gc->InteractionUI.get() : controls;
}

// The flash of a bad landing: a dark red frame round the view, over the controls and under the fade.
GameObject* fallFlash(Scene& scene, GameObject* controls) {
    // Without the scene's group of flashes the frame goes under the controls' parent instead.
    GameObject* flashes = scene.FindByPath("UI/All_Bloom");
    if (Transform* t = flashes ? flashes->transform().Find("FallBloom") : nullptr) return &t->gameObject();
    GameObject* o = scene.CreateObject("FallBloom", flashes ? flashes : controls);
    o->AddComponent<RectTransform>()->Stretch();
    auto* image = o->AddComponent<Image>();
    image->color = Color{0.35f, 0.0f, 0.0f, 0.85f};
    image->sprite = VignetteSprite(scene);
    // The frame covers the whole screen, so as a raycast target it would take the touches meant
    // for the controls beneath it.
    image->raycastTarget = false;
    o->SetActive(false);
    return o;
}

hh::Joystick* movementStick(Scene& scene, GameObject* ui) {
    // An existing stick is known by its joystickName, not by its object's name, and is used
    // unchanged.
    for (hh::Joystick* j : scene.FindObjectsOfType<hh::Joystick>(true))
        if (j->joystickName == "Movement") return j;
    GameObject* stick = uiObject(scene, ui, "Movement", {0, 0}, {180, 180}, {260, 260});
    stick->AddComponent<Image>()->color = Color{1, 1, 1, 0.05f};
    // The base is made together with the stick, since the player's controller looks for it on
    // waking.
    GameObject* base = scene.CreateObject("Joystick Base", stick);
    base->AddComponent<RectTransform>()->Stretch();
    base->AddComponent<Image>()->color = Color{1, 1, 1, 0.2f};
    return stick->AddComponent<hh::Joystick>();
}

}  // namespace

// Builds from the outside in: interface, body, the chain of view objects, then the controllers,
// which need references to all of these. GameControll, Tavik_Helper and AudioManager may each be
// absent; the rig is still built, and the fields for them stay null.
PlayerRigParts BuildPlayerRig(Scene& scene, GameObject* player) {
    PlayerRigParts parts;
    game::GameControll* gc = scene.FindObjectOfType<game::GameControll>(true);
    game::Tavik_Helper* helper = scene.FindObjectOfType<game::Tavik_Helper>(true);
    game::AudioManager* audio = scene.FindObjectOfType<game::AudioManager>(true);

    if (!player) player = scene.CreateObject("Player");
    player->setTag("Player");
    player->setLayer(kPlayerLayer);
    player->transform().setLocalScale({kRigScale, kRigScale, kRigScale});
    parts.player = player;

    // The interface first: the controller finds the joystick's base when it wakes.
    GameObject* ui = interfaceParent(scene, gc);
    hh::Joystick* stick = movementStick(scene, ui);
    const int standIcon = StandIcon(scene), crouchIcon = CrouchIcon(scene);
    // Anchored to the lower right corner, hence the negative x. StandCrouch sits 110 in and 250
    // up, and Hand2 further in and higher, so the two don't overlap.
    parts.standCrouch = uiObject(scene, ui, "StandCrouch", {1, 0}, {-110, 250}, {120, 120});
    auto* crouchFace = ensure<RawImage>(*parts.standCrouch);
    crouchFace->color = Color{1, 1, 1, 0.6f};
    crouchFace->texture = standIcon;
    parts.hand2 = uiObject(scene, interactionGroup(gc, ui), "Hand2", {1, 0}, {-250, 380}, {130, 130});
    auto* doorFace = ensure<Image>(*parts.hand2);
    doorFace->color = Color{0.95f, 0.85f, 0.6f, 0.8f};
    doorFace->sprite = DoorIcon(scene);
    ensure<Button>(*parts.hand2);
    // Hidden to begin with; DoorRay receives it as its Interact_UI below.
    parts.hand2->SetActive(false);
    GameObject* fallBloom = fallFlash(scene, ui);

    auto* cc = ensure<CharacterController>(*player);
    cc->setRadius(0.4f);
    // Height and centre come from PlayerManager's own constants. Plain numbers here could drift
    // away from the ones the controller works with.
    cc->setHeight(PlayerManager::kStandHeight);
    cc->setCenter({0, PlayerManager::kStandCenterY, 0});
    // Stepping lifts the capsule first; under a 2.25 m lintel it must still fit.
    cc->setStepOffset(0.25f);
    auto* rig = ensure<Rigidbody>(*player);
    // Kinematic and without gravity, so the physics step doesn't push the body about while the
    // character controller moves it.
    rig->setIsKinematic(true);
    rig->setUseGravity(false);
    auto* base = ensure<Animation>(*player);
    base->playAutomatically = false;
    addCrouchClips(*base);
    ensure<AudioSource>(*player);

    // The standing heights, equal to the first keys of the crouch clip, so crouching starts
    // without a jump.
    child(scene, player, "FollowPoint", {0, PlayerManager::kFollowPointY[0], 0});
    child(scene, player, "CheckResetFloor", {0, PlayerManager::kCheckResetFloorY[0], 0});
    // Feet and head are not in the crouch clips and keep their heights when the player crouches.
    // Each gets its own AudioSource further down, apart from the one on the player.
    GameObject* feet = child(scene, player, "GroundCheck", {0, -0.5f, 0});
    GameObject* head = child(scene, player, "PlayerHead", {0, 0.4f, 0});
    // Two Animations act on this object without clashing: the player's crouch clips set its
    // position, its own electric clip its rotation.
    GameObject* shakeObj = child(scene, player, "CameraShakeAnim", {0, PlayerManager::kCameraShakeAnimY[0], 0});
    auto* shake = ensure<Animation>(*shakeObj);
    shake->playAutomatically = false;
    addElectricClip(*shake);

    // The flow's rig may already hold a pivot with the cameras: it moves under the shake.
    GameObject* pivot = nullptr;
    if (Transform* t = player->transform().Find("RotatePivot")) {
        pivot = &t->gameObject();
        // False keeps the pivot's local values instead of its place in the world, so it takes on
        // the new parent's movement; its position is then set to zero below.
        pivot->transform().SetParent(&shakeObj->transform(), false);
    } else {
        pivot = scene.CreateObject("RotatePivot", shakeObj);
    }
    pivot->transform().setLocalPosition({});
    auto* land = ensure<Animation>(*pivot);
    land->playAutomatically = false;
    addLandBadClip(*land);
    // Each level of the chain has its own movement: the shake, the bad landing, then the bob.
    // Their effects add up at the camera, which no clip here moves directly.
    GameObject* bobObj = child(scene, pivot, "AnimaControll", {0, 0.1416802f, 0});
    auto* bob = ensure<Animation>(*bobObj);
    bob->playAutomatically = false;
    addHeadBobClips(*bob);

    GameObject* camObj = nullptr;
    if (Transform* t = pivot->transform().Find("Main Camera")) {
        camObj = &t->gameObject();
        // A camera the scene brought along keeps its components and settings; tag, camera and
        // listener are given only to a new one.
        camObj->transform().SetParent(&bobObj->transform(), false);
    } else {
        camObj = scene.CreateObject("Main Camera", bobObj);
        camObj->setTag("MainCamera");
        AddPlayerCamera(*camObj);
        camObj->AddComponent<AudioListener>();
    }
    // Together with AnimaControll's 0.1417 this puts the eye 0.258 units below CameraShakeAnim,
    // about 0.19 m after scaling.
    camObj->transform().setLocalPosition({0, -0.4f, 0});
    // The hunters' eyes look for this collider on its own layer, which none of the player's rays hit.
    camObj->setLayer(kSightLayer);
    auto* sight = ensure<SphereCollider>(*camObj);
    sight->setRadius(0.15f);
    // As a trigger it can be found by queries but doesn't block bodies.
    sight->setIsTrigger(true);

    GameObject* fallObj = child(scene, player, "PlayerFallSound", {});
    auto* fallSource = ensure<AudioSource>(*fallObj);
    fallSource->clip = wind();
    fallSource->loop = true;
    // The wind is set to loop but starts silent; its holder is passed to PlayerManager as
    // PlayerFallSound.
    fallSource->volume = 0;
    auto* fall = ensure<game::BGM_Holder>(*fallObj);

    // Comes after the objects it refers to. An existing PlayerManager is rewired as well: of the
    // fields below only ResetPoint keeps an earlier value.
    auto* pm = ensure<PlayerManager>(*player);
    pm->Joystick = stick;
    pm->StandandCrouch = parts.standCrouch;
    pm->Stand = standIcon;
    pm->Crouch = crouchIcon;
    pm->FallBloom = fallBloom;
    if (gc && !pm->ResetPoint) pm->ResetPoint = gc->PlayerResetPos;
    pm->Tavik_Helper = helper;
    pm->GameControll = gc;
    if (audio) fillPlayerSounds(*audio);
    pm->AudioManager = audio;
    pm->PlayerFallSound = fall;
    // Bit 0 only, so the player's own layer 3 (value 8) and the camera collider's layer 1 (value
    // 2) are outside the mask.
    pm->Stand_Mask = 1;  // the house's solid layer
    pm->Stand_ray = 1.2f;
    // This field takes the object, AnimaControll_Ani below the Animation on it; both must point to
    // the same level of the chain.
    pm->AnimaControll = bobObj;
    pm->PlayerRig = rig;
    pm->P_Cam = camObj;
    pm->GroundCheck = ensure<AudioSource>(*feet);
    pm->AudioControll = ensure<AudioSource>(*head);
    pm->PlayerHead = head;
    pm->RotatePivot = pivot;
    pm->AnimaControll_Ani = bob;
    pm->BaseAnima = base;
    pm->ShakeAnima = shake;
    pm->moveSmoothTime = 0.12f;
    parts.manager = pm;

    // Sits on the camera, so it shares the view's turning, bob and shake. It needs the
    // PlayerManager and the button made above.
    auto* ray = ensure<game::DoorRay>(*camObj);
    ray->PlayerManager = pm;
    ray->Tavik_Helper = helper;
    ray->Interact_UI = parts.hand2;
    if (gc) ray->PickUp = gc->PickUp;
    parts.ray = ray;

    // Must be on the object whose Animation holds SopluckaAnima, as that clip's closing event
    // belongs with it.
    auto* chute = ensure<game::Soplucka_Controll>(*bobObj);
    chute->GameControll = gc;
    chute->Player = player;
    ray->Soplucka_Controll = chute;

    // Closes the circle: the player already points to GameControll, and from here on GameControll
    // points to this player, replacing an earlier one.
    if (gc) {
        gc->Player = player;
        gc->PlayerManager = pm;
    }
    return parts;
}

}  // namespace hh::content
