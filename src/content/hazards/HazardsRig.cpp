/*
 * Fits a scene that is already built with its weapons and hazards: it looks up the game's main
 * components, builds the templates under an inactive holder, then adds behaviours to the traps,
 * the player's camera and the house, and links them to each other. What the scene lacks is mostly
 * skipped, not treated as an error, and objects that already carry a behaviour are left as they
 * are. Order matters at the end: the shooting range is attached after the dart is built, so the
 * dart gets its link to the range in a last step.
 */
#include "content/RigParts.h"
#include "content/hazards/HazardsRig.h"

#include <memory>
#include <string>

#include "content/hazards/HazardParts.h"
#include "content/house/HouseIndex.h"
#include "content/menuset/SetPieces.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ArrowHit.h"
#include "hazards/Dynamite.h"
#include "hazards/ElectricTrigger.h"
#include "hazards/RemoveBearRay.h"
#include "hazards/TortyrTubTrigger.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_Ossyne.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace hazards;
using sets::Point;

namespace {

GameObject* prefabs(Scene& s) {
    // A holder that already exists is reused, so the templates have one common place.
    if (GameObject* p = Existing(s, "HazardPrefabs")) return p;
    GameObject* p = Point(s, "HazardPrefabs", nullptr, {0, -40, 0});
    // Switched off before anything is put under it: an inactive parent keeps the templates from
    // waking, so the blast makes no sound and the bodies do not fall. Only copies placed elsewhere
    // come alive.
    p->SetActive(false);
    return p;
}

void attachTraps(Scene& s, game::AI_Vethra* vethra, game::PlayerManager* pm, game::Tavik_Helper* helper) {
    if (vethra) {
        ArmBearTrap(vethra->BearTrap.get());
        ArmBearTrap(vethra->BearTrap_NM.get());
    }
    // If the path is not found the overlay comes back with null members; the player then keeps the
    // bloom already set, and the ray below gets nulls.
    const TrapOverlay overlay = BuildTrapOverlay(s, s.FindByPath("UI/All_Bloom"));
    if (pm && overlay.bloom) pm->BearTrapBloom = overlay.bloom;
    GameObject* cam = pm ? pm->P_Cam.get() : nullptr;
    // The ray component marks a camera that is already fitted. Nothing below may be needed by the
    // caller, as this return skips it all.
    if (!cam || cam->GetComponent<game::RemoveBearRay>()) return;
    auto* ray = cam->AddComponent<game::RemoveBearRay>();
    ray->RemoveBearTrap = TrapReleaseSound();
    ray->PlayerManager = pm;
    ray->Tavik_Helper = helper;
    // The ray and the player manager share this one overlay object, so both act on the same blood
    // and button.
    ray->bloom = overlay.bloom;
    ray->ProgressObj = overlay.progress;
    if (!cam->GetComponent<AudioSource>()) cam->AddComponent<AudioSource>();
}

// ---- the house's hazards ----

/// Sparks that jump along the cable at the main door and crackle while it is live.
void sparkle(Scene& s) {
    GameObject* at = s.FindByPath("ElectricTrapMainDoor/ElectricSparkleParent");
    // The child "Sparks" doubles as the sign that this was done before; a scene without the cable
    // is left alone.
    if (!at || at->transform().Find("Sparks")) return;
    GameObject* sparks = Point(s, "Sparks", at, {});
    auto flicker = std::make_shared<AnimationClip>("Sparks", 0.6f, WrapMode::Loop);
    const Vector3 spots[] = {{0, -0.1f, -0.05f}, {0.05f, -0.35f, -0.05f}, {-0.04f, -0.6f, -0.05f}, {0.02f, -0.2f, -0.08f}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Spark" + std::to_string(i);
        GameObject* p = sets::Piece(s, name, sparks, spots[i], {0.05f, 0.05f, 0.05f}, Color(0.7f, 0.85f, 1), sets::Shape::Sphere,
                                    false);
        p->GetComponent<MeshRenderer>()->material()->EnableKeyword("_EMISSION");
        p->GetComponent<MeshRenderer>()->material()->SetColor("_EmissionColor", Color(0.6f, 0.8f, 1));
        // Each spark starts 0.15 s after the one before it. Spark 1, for example, is lit from 0.15
        // to 0.22 s and again, shorter, from 0.45 to 0.48 s of the 0.6 s loop.
        const float on = 0.15f * float(i);
        flicker->active(name, {{0, false}, {on, true}, {on + 0.07f, false}, {on + 0.3f, true}, {on + 0.33f, false}});
    }
    auto* clips = sparks->AddComponent<Animation>();
    clips->AddClip(flicker);
    clips->clip = "Sparks";
    clips->playAutomatically = true;
    // The sound is on the same object as the flicker, below the cable's own parent, so switching
    // that parent off stops both together.
    auto* zap = sparks->AddComponent<AudioSource>();
    zap->clip = ZapSound();
    zap->loop = true;
    zap->playOnAwake = true;
    zap->spatialBlend = 1;
    zap->maxDistance = 8;
    zap->volume = 0.5f;
}

void attachHouseHazards(Scene& s, game::GameControll* gc, game::PlayerManager* pm) {
    HouseIndex* house = s.findSystem<HouseIndex>();
    sparkle(s);
    if (house)
        for (const auto& volume : house->list("ElectricTrigger.Volumes"))
            if (GameObject* v = volume.get(); v && !v->GetComponent<game::ElectricTrigger>())
                v->AddComponent<game::ElectricTrigger>()->PlayerManager = pm;

    // The space each lid of the tub slams through.
    for (GameObject* tub : s.FindAllByName("TortyrTubTrigger")) {
        // A tub that has its trigger is passed over whole, including the body check below.
        if (tub->GetComponent<game::TortyrTubTrigger>()) continue;
        tub->AddComponent<game::TortyrTubTrigger>()->GameControll = gc;
        // It must meet the hunters' bodies, which only their agents move.
        if (!tub->GetComponent<Rigidbody>()) tub->AddComponent<Rigidbody>()->setIsKinematic(true);
    }

    GameObject* range = Existing(s, "TriggerSkjutplattor");
    // On a second run this leaves the range, its hum and the link in GameControll as the first run
    // set them.
    if (!range || range->GetComponent<game::TriggerSkjutplattor>()) return;
    auto* r = range->AddComponent<game::TriggerSkjutplattor>();
    if (house) {
        r->All_Skjutplatta = house->list("TriggerSkjutplattor.All_Skjutplatta");
        r->All_SkjutLampor = house->list("TriggerSkjutplattor.All_SkjutLampor");
    }
    r->TaserArrowTeleportPoint = Existing(s, "TaserArrowTeleportPoint");
    r->AmmoSpawn = Existing(s, "AmmoSpawn");
    if (GameObject* hum = Existing(s, "SoundSkjutplattor")) {
        // Reuses the source the object already has, since a second one would leave the old one's
        // settings in play beside it.
        auto* sound = hum->GetComponent<AudioSource>() ? hum->GetComponent<AudioSource>() : hum->AddComponent<AudioSource>();
        sound->clip = RangeHumSound();
        sound->loop = true;
        sound->playOnAwake = true;
        sound->spatialBlend = 1;
        sound->maxDistance = 25;
        r->SoundSkjutplattor = hum;
    }
    // The range's locked door: the door in the shed's frame.
    if (GameObject* frame = Existing(s, "RangeShedFrame"))
        for (GameObject* c : frame->children())
            if (c->GetComponent<game::MainDoorControll>() || c->transform().Find("DoorLock/DoorLock")) r->LockedDoor = c;
    // AttachHazards reads this link back to give the range to the dart.
    if (gc) gc->TriggerSkjutplattor = r;
}

}  // namespace

void AttachHazards(Scene& s) {
    // The `true` in these lookups takes in inactive objects too, so a hunter or manager that is
    // switched off is still found. Any of the four may be null, and the steps below allow for
    // that.
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* vethra = s.FindObjectOfType<game::AI_Vethra>(true);

    GameObject* shelf = prefabs(s);
    GameObject* blast = BuildExplosionTemplate(s, shelf);
    // The taser's dart and the hand grenade, for the guns of the hand.
    GameObject* dart = BuildDartTemplate(s, shelf, BuildDartPickUpTemplate(s, shelf));
    // The `true` is needed: the dart lies under the inactive holder, and a plain search would pass
    // over its trigger.
    if (auto* hit = dart->GetComponentInChildren<game::ArrowHit>(true)) hit->GameControll = gc;
    BuildGrenadeTemplate(s, shelf);
    // The dynamite refers to the blast on the shelf instead of carrying its own, unlike the
    // grenade, whose blast is a child. A stick that already has Dynamite keeps its settings.
    if (vethra)
        if (GameObject* stick = vethra->NewDymanite.get(); stick && !stick->GetComponent<game::Dynamite>())
            stick->AddComponent<game::Dynamite>()->Explosion = blast;
    attachTraps(s, vethra, pm, helper);
    attachHouseHazards(s, gc, pm);
    // Must come after attachHouseHazards, which sets the range in GameControll; any earlier, the
    // dart would get whatever was there before.
    if (auto* hit = dart->GetComponentInChildren<game::ArrowHit>(true); hit && gc) hit->TriggerSkjutplattor = gc->TriggerSkjutplattor;

    // The Ossyne's gaze holds the player's walk while it is set; the scene leaves it unset.
    if (pm && !pm->AI_Ossyne) pm->AI_Ossyne = Point(s, "AI_Ossyne", nullptr, {})->AddComponent<game::AI_Ossyne>();
}

}  // namespace hh::content
