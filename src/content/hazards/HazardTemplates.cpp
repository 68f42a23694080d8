// The templates and fittings of the weapons and hazards: the blast, the bear
// trap's behaviour and sounds, and the trap's blood overlay.
#include <memory>
#include <string>

#include "content/UiSprites.h"
#include "content/hazards/HazardParts.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "hazards/ArrowHit.h"
#include "hazards/BearTrap.h"
#include "hazards/Handgranat.h"
#include "player/HookObject.h"
#include "hazards/Explosion.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content::hazards {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

/// The overlay's blood comes and goes by its alpha (it stays switched on, so its clips can play);
/// its "Trap" button comes with it and goes at the end of "Close".
std::shared_ptr<AnimationClip> fade(const std::string& name, float from, float to, float seconds, bool hideAtEnd) {
    // ClampForever holds the last key once the clip has run, so the blood stays at 0.9 after
    // "Show" and at 0 after "Close" until the other clip is played.
    auto c = std::make_shared<AnimationClip>(name, seconds, WrapMode::ClampForever);
    c->alpha("", {{0, from}, {seconds, to}});
    // The path "Trap" must match the name of the child made in BuildTrapOverlay, or these keys
    // move nothing. With `hideAtEnd` false both keys are true and the button stays; with it true
    // the button is still there while the blood fades and goes off only at `seconds`, 0.6 s into
    // "Close".
    c->active("Trap", {{0, true}, {seconds, !hideAtEnd}});
    return c;
}

}  // namespace

/// A blast 3 m round that lives 0.2 s; its sound and smoke ("Audio") outlive it.
GameObject* BuildExplosionTemplate(Scene& s, GameObject* parent) {
    GameObject* e = Point(s, "Explosion", parent, {});
    e->setLayer(layers::IngnoreRaycast);
    auto* volume = e->AddComponent<SphereCollider>();
    // As a trigger the sphere reports the bodies within its radius but does not push them.
    volume->setIsTrigger(true);
    volume->setRadius(3);
    // It must meet the hunters' bodies, which only their agents move.
    e->AddComponent<Rigidbody>()->setIsKinematic(true);
    GameObject* audio = Point(s, "Audio", e, {});
    auto* sound = audio->AddComponent<AudioSource>();
    sound->clip = BlastSound();
    sound->playOnAwake = true;
    sound->spatialBlend = 1;
    sound->minDistance = 4;
    sound->maxDistance = 70;
    // The look hangs from "Audio", not from the blast itself: the smoke rolls for 3 s, and
    // anything placed directly under the blast would go when the blast is removed. Explosion is
    // handed this same child below.
    FillBlastLook(s, audio, 3);
    e->AddComponent<game::Explosion>()->Audio = audio;
    return e;
}

namespace {

const Color kDartBody{0.85f, 0.75f, 0.1f};
// Shared by the dart's point, the grenade's fuse and lever and the hook's claw, so a change here
// shows on all of them.
const Color kSteelTip{0.7f, 0.72f, 0.75f};

/// The dart's look along +Z, its tip at the front: a yellow shaft, a steel point, two wires.
void dartLook(Scene& s, GameObject* at) {
    // The cylinder stands along Y, so it is turned 90 degrees about X to lie along the flight axis
    // Z. The pieces are only a look; the callers add their own colliders to the dart's root.
    Piece(s, "Shaft", at, {0, 0, -0.05f}, {0.025f, 0.16f, 0.025f}, kDartBody, Shape::Cylinder, false)
        ->transform()
        .setLocalEulerAngles({90, 0, 0});
    Piece(s, "Tip", at, {0, 0, 0.05f}, {0.012f, 0.012f, 0.06f}, kSteelTip, Shape::Box, false);
    Piece(s, "Wires", at, {0, 0.01f, -0.2f}, {0.008f, 0.008f, 0.2f}, Color(0.15f, 0.15f, 0.2f), Shape::Box, false);
}

}  // namespace

GameObject* BuildDartPickUpTemplate(Scene& s, GameObject* parent) {
    GameObject* d = Point(s, "Taser Gun Arrow", parent, {});
    dartLook(s, d);
    auto* box = d->AddComponent<BoxCollider>();
    // With its centre at -0.05 the box spans z -0.225 to 0.125. It is much thicker than the drawn
    // shaft, which gives the small body something to rest on.
    box->setSize({0.1f, 0.1f, 0.35f});
    box->setCenter({0, 0, -0.05f});
    auto* body = d->AddComponent<Rigidbody>();
    body->setMass(0.05f);
    return d;
}

GameObject* BuildDartTemplate(Scene& s, GameObject* parent, GameObject* pickUp) {
    GameObject* d = Point(s, "ShootTaser", parent, {});
    dartLook(s, d);
    // This collider is the one that stops the dart against things; the long trigger below only
    // detects. Both belong to the one Rigidbody on the root.
    auto* solid = d->AddComponent<BoxCollider>();
    solid->setSize({0.06f, 0.06f, 0.3f});
    auto* body = d->AddComponent<Rigidbody>();
    body->setMass(0.05f);
    body->setAngularDrag(2);
    body->setContinuous(true);  // 1.2 m a physics step: swept, or it goes through walls

    // A 60 m/s dart crosses 1.2 m in a physics step: the trigger reaches that far behind the tip.
    GameObject* trigger = Point(s, "Trigger", d, {0, 0, -0.55f});
    trigger->setLayer(layers::IngnoreRaycast);
    auto* reach = trigger->AddComponent<BoxCollider>();
    reach->setIsTrigger(true);
    // The box is centred 0.55 behind the dart's origin and is 1.3 long, so it covers z -1.2 to
    // 0.1: just past the tip at 0.08, and back over the whole 1.2 m of the last step. If the
    // dart's speed or the physics step grows, the length and the offset must grow together, or
    // thin targets fall between two steps.
    reach->setSize({0.12f, 0.12f, 1.3f});

    GameObject* sparkle = Point(s, "ElectricSparkle", d, {0, 0, 0.08f});
    auto* crackle = sparkle->AddComponent<AudioSource>();
    crackle->clip = ZapSound();
    crackle->loop = true;
    crackle->playOnAwake = true;
    crackle->spatialBlend = 1;
    crackle->maxDistance = 10;
    crackle->volume = 0.4f;
    // The arcs light in turn within each 0.2 s loop: arc 1 from 0.06 to 0.11 s, arc 2 from 0.12 to
    // 0.17 s, then all are dark until the loop starts again.
    auto flicker = std::make_shared<AnimationClip>("Sparkle", 0.2f, WrapMode::Loop);
    for (int i = 0; i < 3; ++i) {
        // The same name serves for the object and for its key in the clip. The clip finds its
        // targets by path below "ElectricSparkle", so the arcs must stay direct children of the
        // object that holds the Animation.
        const std::string name = "Arc" + std::to_string(i);
        GameObject* arc = Piece(s, name, sparkle, {0.02f * float(i - 1), 0.015f * float(i % 2), 0}, {0.03f, 0.03f, 0.03f},
                                Color(0.6f, 0.8f, 1), Shape::Sphere, false);
        arc->GetComponent<MeshRenderer>()->material()->EnableKeyword("_EMISSION");
        arc->GetComponent<MeshRenderer>()->material()->SetColor("_EmissionColor", Color(0.6f, 0.8f, 1));
        const float on = 0.06f * float(i);
        flicker->active(name, {{0, false}, {on, true}, {on + 0.05f, false}});
    }
    auto* clips = sparkle->AddComponent<Animation>();
    clips->AddClip(flicker);
    clips->clip = "Sparkle";
    clips->playAutomatically = true;

    // The strike: a burst of blue light at the point.
    GameObject* smoke = Point(s, "Smoke", d, {0, 0, 0.08f});
    Piece(s, "Burst", smoke, {}, {0.25f, 0.25f, 0.25f}, Color(0.55f, 0.75f, 1), Shape::Sphere, false);
    // Starts switched off, so the dart flies without the burst; ArrowHit gets the reference below.
    smoke->SetActive(false);

    // ArrowHit sits on the trigger's object, not on the dart's root, so AttachHazards has to
    // search the children to find it. It fills in GameControll and TriggerSkjutplattor there, as
    // neither is known here.
    auto* hit = trigger->AddComponent<game::ArrowHit>();
    hit->TaserGunAmmo = pickUp;
    hit->Smoke = smoke;
    // The root is passed as well, because the component's own object is only the "Trigger" child.
    hit->Ammo = d;
    return d;
}

GameObject* BuildGrenadeTemplate(Scene& s, GameObject* parent) {
    GameObject* g = Point(s, "Handgranat", parent, {});
    Piece(s, "Shell", g, {}, {0.09f, 0.11f, 0.09f}, Color(0.22f, 0.3f, 0.15f), Shape::Sphere, false);
    Piece(s, "Fuse", g, {0, 0.065f, 0}, {0.03f, 0.03f, 0.03f}, kSteelTip, Shape::Cylinder, false);
    Piece(s, "Lever", g, {0.03f, 0.04f, 0}, {0.012f, 0.09f, 0.02f}, kSteelTip, Shape::Box, false);
    auto* ball = g->AddComponent<SphereCollider>();
    // Close to the drawn shell, which is 0.09 wide and 0.11 high, so the grenade neither floats
    // nor sinks visibly where it lies.
    ball->setRadius(0.05f);
    auto* body = g->AddComponent<Rigidbody>();
    body->setMass(0.4f);
    body->setDrag(0.1f);
    body->setAngularDrag(1);
    body->setContinuous(true);
    GameObject* blast = BuildExplosionTemplate(s, g);
    // The blast must be off before the grenade is copied: its sound plays on awake, so an active
    // child would go off as soon as a copy appears in the scene.
    blast->SetActive(false);
    g->AddComponent<game::Handgranat>();
    return g;
}

GameObject* BuildHookTemplate(Scene& s, GameObject* parent) {
    GameObject* h = Point(s, "GrapHook", parent, {});
    Piece(s, "Shank", h, {0, 0, -0.05f}, {0.03f, 0.03f, 0.16f}, kSteelTip, Shape::Box, false);
    for (int i = 0; i < 3; ++i) {
        // The claws are turned to 0, 120 and 240 degrees. Each tine is placed in its own claw's
        // frame, so one offset and one tilt serve all three.
        GameObject* claw = Point(s, "Claw" + std::to_string(i), h, {0, 0, 0.03f}, 120.0f * float(i));
        Piece(s, "Tine", claw, {0.04f, 0, 0.03f}, {0.015f, 0.015f, 0.08f}, kSteelTip, Shape::Box, false)
            ->transform()
            .setLocalEulerAngles({0, 35, 0});
    }
    // The hook's only collider is a trigger, wider than the shank, so it reports what it touches
    // instead of bouncing off it.
    auto* catcher = h->AddComponent<SphereCollider>();
    catcher->setIsTrigger(true);
    catcher->setRadius(0.12f);
    auto* body = h->AddComponent<Rigidbody>();
    body->setMass(0.3f);
    body->setContinuous(true);  // 200 m/s: 4 m a physics step
    auto* clang = h->AddComponent<AudioSource>();
    clang->clip = HookLandSound();
    clang->spatialBlend = 1;
    clang->maxDistance = 30;
    h->AddComponent<game::HookObject>();
    return h;
}

void ArmBearTrap(GameObject* trap) {
    // A missing trap is skipped, and one that already has its BearTrap keeps it, so calling this
    // again adds no second component.
    if (!trap || trap->GetComponent<game::BearTrap>()) return;
    auto* t = trap->AddComponent<game::BearTrap>();
    // Looks only on the trap's own object; `ani` stays null when the Animation is elsewhere or
    // absent.
    t->ani = trap->GetComponent<Animation>();
    t->BearTrapPlace = TrapLandSound(false);
    t->BearTrapPlace_NM = TrapLandSound(true);
    t->BearTrapOn1 = TrapSnapSound(false);
    t->BearTrapOn_NM = TrapSnapSound(true);
}

TrapOverlay BuildTrapOverlay(Scene& s, GameObject* flashes) {
    TrapOverlay out;
    // Without a parent both members stay null; attachTraps tests `bloom` before giving it to the
    // player.
    if (!flashes) return out;
    out.bloom = s.CreateObject("BearTrapblood", flashes);
    out.bloom->AddComponent<RectTransform>()->Stretch();
    auto* blood = out.bloom->AddComponent<Image>();
    // Alpha starts at 0 because this object stays active between traps; the clips raise it.
    blood->color = Color{0.6f, 0.0f, 0.0f, 0};
    blood->sprite = VignetteSprite(s);
    // The blood covers the whole view, so it must let touches through to the controls beneath it.
    blood->raycastTarget = false;
    auto* clips = out.bloom->AddComponent<Animation>();
    clips->playAutomatically = false;
    // The two clips meet at 0.9: "Close" starts from the alpha where "Show" ends. Change one value
    // and the other must follow, or the blood jumps when the trap lets go.
    clips->AddClip(fade("Show", 0, 0.9f, 0.25f, false));
    clips->AddClip(fade("Close", 0.9f, 0, 0.6f, true));

    GameObject* button = s.CreateObject("Trap", out.bloom);
    button->AddComponent<RectTransform>()->Place({1, 0}, {-260, 220}, {150, 150});
    auto* face = button->AddComponent<Image>();
    face->color = Color{0.85f, 0.8f, 0.75f, 0.8f};
    face->sprite = DiscSprite(s);
    GameObject* caption = s.CreateObject("TrapLabel", button);
    caption->AddComponent<RectTransform>()->Stretch();
    auto* text = caption->AddComponent<Text>();
    text->text = "Hold";
    text->fontSize = 26;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.25f, 0.02f, 0.02f, 1};
    // The caption fills the button, so it gives up touches and leaves them to the disc behind it.
    text->raycastTarget = false;

    out.progress = s.CreateObject("ProgressObj", out.bloom);
    out.progress->AddComponent<RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {420, 26});
    auto* bar = out.progress->AddComponent<Image>();
    bar->color = Color{0.9f, 0.85f, 0.8f, 0.9f};
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // Empty at the start; the width drawn is the fill amount, from 0 to 1, not the size of the
    // rectangle.
    bar->setFillAmount(0);
    bar->raycastTarget = false;
    // No clip here switches the bar on, unlike the button: that is left to whoever holds
    // `progress`, which attachTraps gives to RemoveBearRay.
    out.progress->SetActive(false);
    // Off until the first key of "Show" turns it on; with the blood at alpha 0 it would otherwise
    // be visible from the start, since it has its own colour.
    button->SetActive(false);
    return out;
}

}  // namespace hh::content::hazards
