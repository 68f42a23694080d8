/*
 * Gives the player's four weapons their controllers, muzzle points, effects and sounds, and links
 * them to the scene's managers. AttachGuns looks up the shared objects once and hands them to one
 * attach function per weapon, then stores the finished controllers on the ItemsManager. Each
 * attach function starts from an object that is already in the hand, adds its controller switched
 * off, and hangs the muzzle parts under the gun's model. The player's camera and the hand objects
 * must therefore exist first. A missing model or manager mostly leaves the matching field null and
 * the rest is still built.
 */
#include "content/hazards/GunsRig.h"

#include <memory>
#include <string>

#include "content/hazards/HazardParts.h"
#include "content/menuset/SetPieces.h"
#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hazards/HandgranatThrow.h"
#include "hazards/ShotGunControll.h"
#include "hazards/TaserGunControll.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/DoorRay.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace hazards;
using game::ItemsID;
using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

GameObject* shelfOf(Scene& s) {
    // An object marked for destruction can still turn up by name, so those are passed over and the
    // first live shelf wins.
    for (GameObject* o : s.FindAllByName("HazardPrefabs"))
        if (!o->destroyPending()) return o;
    return nullptr;
}

// Gives null when the shelf or the named child is absent; callers store that null in the
// controller's field as it is.
GameObject* onShelf(Scene& s, const char* name) {
    GameObject* shelf = shelfOf(s);
    Transform* t = shelf ? shelf->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The item's id is used directly as the index into All_Hand_Obj, so that list must stay in id
// order. An id past its end gives null.
GameObject* handOf(const game::ItemsManager& im, ItemsID id) {
    const size_t i = size_t(game::Id(id));
    return i < im.All_Hand_Obj.size() ? im.All_Hand_Obj[i].get() : nullptr;
}

// Takes a null hand and passes it on as null, so it can wrap handOf without a check in between.
GameObject* modelOf(GameObject* hand, const char* name = "Model") {
    Transform* t = hand ? hand->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

/// A point on the held gun's long axis (its local x), at the end that points the way the view
/// looks, facing along the view.
GameObject* muzzle(Scene& s, GameObject* model, float halfLength, const Transform& view) {
    if (!model) return nullptr;
    const Vector3 front = model->transform().TransformPoint({halfLength, 0, 0});
    const Vector3 back = model->transform().TransformPoint({-halfLength, 0, 0});
    // Models may lie either way round along x. With halfLength 0.5, a model whose +x end points
    // back toward the player gives a negative dot product, and the muzzle goes to x = -0.5. A dot
    // of exactly zero keeps the + end.
    const bool frontAhead = Vector3::Dot(front - back, view.forward()) >= 0;
    GameObject* m = Point(s, "ShootPos", model, {frontAhead ? halfLength : -halfLength, 0, 0});
    // Set as a world rotation because the barrel runs along the model's x, while what hangs on the
    // muzzle (dart, hook, flash) is laid out along z.
    m->transform().setRotation(view.rotation());
    return m;
}

/// An object on the camera that aims where the player looks.
GameObject* aim(Scene& s, GameObject* view, const char* name) {
    GameObject* o = Point(s, name, view, {});
    o->transform().setLocalRotation(Quaternion::identity());
    return o;
}

// A template, so that controllers of different types can share the wiring as long as they carry
// these field names. The pointers are stored unchecked and may be null.
template <class Gun>
void wireHand(Gun& gun, game::PickUp* pick, game::ItemsManager* im, game::PlayerManager* pm, game::KeyControll* keys,
              game::GameControll* gc) {
    gun.PickUp = pick;
    gun.ItemsManager = im;
    gun.PlayerManager = pm;
    gun.KeyControll = keys;
    gun.GameControll = gc;
}

// Reuses an AudioSource already on the object, replacing its clip. The blend of 0 keeps the sound
// from being placed in the room, since the gun is in the player's own hands.
AudioSource* voice(GameObject* o, const AudioClipRef& clip) {
    auto* a = o->GetComponent<AudioSource>() ? o->GetComponent<AudioSource>() : o->AddComponent<AudioSource>();
    a->clip = clip;
    a->spatialBlend = 0;
    return a;
}

// ---- the shotgun ----

void shotgunClips(Animation& gun) {
    // Position keys are absolute, not offsets, so the clips are built around the pose the gun has
    // now. Without it the gun would jump to its parent's origin when a clip plays.
    const Vector3 rest = gun.transform().localPosition();
    auto kick = [&](const char* name, float open) {
        auto c = std::make_shared<AnimationClip>(name, 0.45f);
        c->position("", {{0, rest}, {0.05f, rest + Vector3{0, 0.02f, -0.08f}}, {0.45f, rest}}, Interp::Smooth);
        // The extra angle adds to the kick: "Shoot" peaks at -12 degrees and "ShootEmpty" at -12 -
        // 15 = -27, both at 0.05 s.
        c->eulerRotation("", {{0, {0, 0, 0}}, {0.05f, {-12 - open, 0, 0}}, {0.45f, {0, 0, 0}}}, Interp::Smooth);
        return c;
    };
    gun.AddClip(kick("Shoot", 0));
    gun.AddClip(kick("ShootEmpty", 15));
    auto load2 = std::make_shared<AnimationClip>("Load2", 0.6f);
    load2->position("", {{0, rest}, {0.25f, rest + Vector3{0, 0, -0.06f}}, {0.6f, rest}}, Interp::Smooth);
    gun.AddClip(load2);
}

/// The view's kick when the shotgun goes off, on the head-bob clip player.
void kickClip(game::PlayerManager* pm) {
    Animation* bob = pm ? pm->AnimaControll_Ani.get() : nullptr;
    // A clip player that already has "shootGun" is left alone, so the clip is not added twice.
    if (!bob || bob->state("shootGun")) return;
    const Vector3 rest = bob->transform().localPosition();
    auto c = std::make_shared<AnimationClip>("shootGun", 0.35f);
    c->position("", {{0, rest}, {0.04f, rest + Vector3{0, 0.015f, -0.05f}}, {0.35f, rest}}, Interp::Smooth);
    c->eulerRotation("", {{0, {0, 0, 0}}, {0.04f, {-4, 0, 0}}, {0.35f, {0, 0, 0}}}, Interp::Smooth);
    bob->AddClip(c);
}

void attachShotgun(Scene& s, GameObject* view, game::ItemsManager& im, game::PickUp* pick, game::PlayerManager* pm,
                   game::GameControll* gc, game::Tavik_Helper* helper, game::KeyControll* keys, game::DoorRay* ray) {
    GameObject* hand = handOf(im, ItemsID::OldShotgun);
    // The shotgun's model goes by its own name here, not the default "Model".
    GameObject* model = modelOf(hand, "ShotgunHand");
    auto* gun = aim(s, view, "ShotGunControll")->AddComponent<game::ShotGunControll>();
    gun->setEnabled(false);
    gun->TriggerSkjutplattor = gc ? gc->TriggerSkjutplattor : nullptr;
    if (Transform* bang = pm ? pm->transform().Find("CheckResetFloor") : nullptr) gun->CheckResetFloor = &bang->gameObject();
    gun->GameControll = gc;
    gun->ItemsManager = &im;
    gun->Tavik_Helper = helper;
    gun->PlayerManager = pm;
    gun->PickUp = pick;
    gun->DoorRay = ray;
    gun->KeyControll = keys;
    gun->ShotgunSounds = ShotgunSounds();
    kickClip(pm);
    // With no clip player on the model, the gun gets no clips, no AudioSource and no
    // ShotGun_Anima.
    if (Animation* clips = model ? model->GetComponent<Animation>() : nullptr) {
        shotgunClips(*clips);
        // The source starts without a clip; the sounds themselves are in ShotgunSounds.
        voice(model, nullptr);
        gun->ShotGun_Anima = clips;
    }
    GameObject* shelf = shelfOf(s);
    gun->ImpactBlood = BuildBloodTemplate(s, shelf, "ImpactBlood");
    gun->ImpactSmoke = BuildImpactSmokeTemplate(s, shelf, "ImpactSmoke");
    if (GameObject* end = muzzle(s, model, 0.5f, view->transform()))
        gun->ShootEffect = {BuildMuzzleFlash(s, end, "ShootEffect", 0.6f)->GetComponent<Animation>()};
}

// ---- the taser ----

void attachTaser(Scene& s, GameObject* view, game::ItemsManager& im, game::PickUp* pick, game::PlayerManager* pm,
                 game::GameControll* gc, game::KeyControll* keys) {
    GameObject* model = modelOf(handOf(im, ItemsID::TaserGun));
    auto* taser = aim(s, view, "TaserGunControll")->AddComponent<game::TaserGunControll>();
    taser->setEnabled(false);
    wireHand(*taser, pick, &im, pm, keys, gc);
    voice(&taser->gameObject(), TaserShotSound());
    taser->Shoot_TaserGunAmmo = onShelf(s, "ShootTaser");
    GameObject* end = muzzle(s, model, 0.12f, view->transform());
    taser->ShootPos = end;
    if (end) {
        GameObject* dart = Point(s, "AmmoOnHand", end, {});
        // The dart is 0.08 long and centred at -0.03, so it runs from -0.07 to 0.01 and only its
        // tip shows past the muzzle.
        Piece(s, "Dart", dart, {0, 0, -0.03f}, {0.02f, 0.02f, 0.08f}, Color(0.85f, 0.75f, 0.1f), Shape::Box, false);
        dart->SetActive(false);
        taser->AmmoOnHand = dart;
    }
}

// ---- the grenade ----

void attachGrenade(Scene& s, GameObject* view, game::ItemsManager& im, game::PickUp* pick, game::PlayerManager* pm,
                   game::GameControll* gc, game::KeyControll* keys) {
    auto* thrower = aim(s, view, "HandgranatThrow")->AddComponent<game::HandgranatThrow>();
    thrower->setEnabled(false);
    wireHand(*thrower, pick, &im, pm, keys, gc);
    thrower->Handgranat = onShelf(s, "Handgranat");
    GameObject* hand = handOf(im, ItemsID::Handgranat);
    // Without a hand object the throw starts from a point ahead of the camera, so ShootPos is set
    // either way.
    thrower->ShootPos = hand ? Point(s, "ShootPos", hand, {0, 0.05f, 0.1f}) : Point(s, "ThrowPos", view, {0.2f, -0.1f, 0.5f});
}

// ---- the grappling gun ----

void attachGrapple(Scene& s, GameObject* view, game::ItemsManager& im, game::PickUp* pick, game::PlayerManager* pm,
                   game::GameControll* gc, game::KeyControll* keys) {
    GameObject* held = im.GunOnHnad.get();
    // No gun in the hand means no grapple at all: neither rope nor controller is made.
    if (!held) return;
    // The controller rides on the gun in the hand (the catch puts that away, a pick-up brings it
    // back); the gun turns to look where the view looks and its model keeps its pose.
    GameObject* model = modelOf(held);
    // The model's world rotation is saved before its parent turns, because turning the parent
    // carries the model along.
    const Quaternion modelPose = model ? model->transform().rotation() : Quaternion::identity();
    held->transform().setRotation(view->transform().rotation());
    if (model) model->transform().setRotation(modelPose);

    auto* grap = held->AddComponent<game::GrapGunControll>();
    grap->setEnabled(false);
    wireHand(*grap, pick, &im, pm, keys, gc);
    grap->Player = pm ? &pm->gameObject() : nullptr;
    voice(held, HookShotSound());
    grap->Shoot_TaserGunAmmo = BuildHookTemplate(s, shelfOf(s));
    GameObject* end = muzzle(s, model, 0.17f, view->transform());
    grap->ShootPos = end;
    if (end) {
        GameObject* hook = Point(s, "AmmoOnHand", end, {});
        Piece(s, "Hook", hook, {0, 0, 0.02f}, {0.04f, 0.04f, 0.05f}, Color(0.7f, 0.72f, 0.75f), Shape::Box, false);
        // Unlike the taser's dart, the hook stays visible from the start.
        grap->AmmoOnHand = hook;
        GameObject* flash = Point(s, "RopeFlash", end, {0, 0, 0.05f});
        GameObject* glow = Piece(s, "Glow", flash, {}, {0.06f, 0.06f, 0.06f}, Color(1, 0.9f, 0.6f), Shape::Sphere, false);
        glow->GetComponent<MeshRenderer>()->material()->EnableKeyword("_EMISSION");
        glow->GetComponent<MeshRenderer>()->material()->SetColor("_EmissionColor", Color(1, 0.8f, 0.4f));
        flash->SetActive(false);
        grap->RopeFlash = flash;
    }
    // The rope stands alone in the scene: it stretches from the muzzle to the hook.
    GameObject* rope = Point(s, "Line", nullptr, {});
    // One unit long in z, so a z scale of 4 on "Line" makes the rope 4 units long.
    Piece(s, "Rope", rope, {}, {0.015f, 0.015f, 1}, Color(0.35f, 0.3f, 0.22f), Shape::Box, false);
    rope->SetActive(false);
    grap->Line = rope;
    if (pm) pm->GrapGunControll = grap;
}

}  // namespace

void AttachGuns(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* im = s.FindObjectOfType<game::ItemsManager>(true);
    auto* pick = s.FindObjectOfType<game::PickUp>(true);
    auto* keys = s.FindObjectOfType<game::KeyControll>(true);
    auto* ray = s.FindObjectOfType<game::DoorRay>(true);
    GameObject* view = pm ? pm->P_Cam.get() : nullptr;
    // The view comes from the PlayerManager, so past this line that is non-null too, while the
    // other lookups may still be null. A ShotGunControll already set marks the work as done, and a
    // second call changes nothing.
    if (!im || !view || im->ShotGunControll) return;
    attachShotgun(s, view, *im, pick, pm, gc, helper, keys, ray);
    attachTaser(s, view, *im, pick, pm, gc, keys);
    attachGrenade(s, view, *im, pick, pm, gc, keys);
    attachGrapple(s, view, *im, pick, pm, gc, keys);
    // These lookups are dereferenced unchecked, relying on the children just made under the view;
    // the names must match those passed to aim.
    im->ShotGunControll = view->transform().Find("ShotGunControll")->gameObject().GetComponent<game::ShotGunControll>();
    im->TaserGunControll = view->transform().Find("TaserGunControll")->gameObject().GetComponent<game::TaserGunControll>();
    im->HandgranatThrow = view->transform().Find("HandgranatThrow")->gameObject().GetComponent<game::HandgranatThrow>();
    // The grapple's controller sits on the held gun, not under the view, and stays unset when
    // there is none.
    if (GameObject* held = im->GunOnHnad.get()) im->GrapGunControll = held->GetComponent<game::GrapGunControll>();
}

}  // namespace hh::content
