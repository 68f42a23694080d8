#include "content/hazards/HazardsRig.h"

#include <memory>
#include <string>

#include "content/UiSprites.h"
#include "content/hazards/HazardParts.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/BearTrap.h"
#include "hazards/Dynamite.h"
#include "hazards/ElectricTrigger.h"
#include "hazards/Explosion.h"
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
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::content {

using namespace hazards;
using sets::Point;

namespace {

GameObject* existing(Scene& s, const std::string& name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

GameObject* prefabs(Scene& s) {
    if (GameObject* p = existing(s, "HazardPrefabs")) return p;
    GameObject* p = Point(s, "HazardPrefabs", nullptr, {0, -40, 0});
    p->SetActive(false);
    return p;
}

/// A blast 3 m round that lives 0.2 s; its sound and smoke ("Audio") outlive it.
GameObject* explosionTemplate(Scene& s, GameObject* parent) {
    GameObject* e = Point(s, "Explosion", parent, {});
    e->setLayer(layers::IngnoreRaycast);
    auto* volume = e->AddComponent<SphereCollider>();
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
    FillBlastLook(s, audio, 3);
    e->AddComponent<game::Explosion>()->Audio = audio;
    return e;
}

// ---- the bear trap ----

void armTrap(GameObject* trap, bool nightmare) {
    if (!trap || trap->GetComponent<game::BearTrap>()) return;
    auto* t = trap->AddComponent<game::BearTrap>();
    t->ani = trap->GetComponent<Animation>();
    t->BearTrapPlace = TrapLandSound(false);
    t->BearTrapPlace_NM = TrapLandSound(true);
    t->BearTrapOn1 = TrapSnapSound(false);
    t->BearTrapOn_NM = TrapSnapSound(true);
    (void)nightmare;
}

std::shared_ptr<AnimationClip> fade(const std::string& name, float from, float to, float seconds, bool hideAtEnd) {
    auto c = std::make_shared<AnimationClip>(name, seconds, WrapMode::ClampForever);
    c->alpha("", {{0, from}, {seconds, to}});
    c->active("", {{0, true}, {seconds, !hideAtEnd}});
    return c;
}

struct TrapOverlay {
    GameObject* bloom = nullptr;
    GameObject* progress = nullptr;
};

/// The blood that frames the view while a trap holds the player; the "Trap" button to hold and
/// the bar that fills lie on it, so they show exactly while the player is held.
TrapOverlay trapOverlay(Scene& s) {
    TrapOverlay out;
    GameObject* flashes = s.FindByPath("UI/All_Bloom");
    if (!flashes) return out;
    out.bloom = s.CreateObject("BearTrapblood", flashes);
    out.bloom->AddComponent<RectTransform>()->Stretch();
    auto* blood = out.bloom->AddComponent<Image>();
    blood->color = Color{0.6f, 0.0f, 0.0f, 0};
    blood->sprite = VignetteSprite();
    blood->raycastTarget = false;
    auto* clips = out.bloom->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClip(fade("Show", 0, 0.9f, 0.25f, false));
    clips->AddClip(fade("Close", 0.9f, 0, 0.6f, true));

    GameObject* button = s.CreateObject("Trap", out.bloom);
    button->AddComponent<RectTransform>()->Place({1, 0}, {-260, 220}, {150, 150});
    auto* face = button->AddComponent<Image>();
    face->color = Color{0.85f, 0.8f, 0.75f, 0.8f};
    face->sprite = DiscSprite();
    GameObject* caption = s.CreateObject("TrapLabel", button);
    caption->AddComponent<RectTransform>()->Stretch();
    auto* text = caption->AddComponent<Text>();
    text->text = "Hold";
    text->fontSize = 26;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.25f, 0.02f, 0.02f, 1};
    text->raycastTarget = false;

    out.progress = s.CreateObject("ProgressObj", out.bloom);
    out.progress->AddComponent<RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {420, 26});
    auto* bar = out.progress->AddComponent<Image>();
    bar->color = Color{0.9f, 0.85f, 0.8f, 0.9f};
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0);
    bar->raycastTarget = false;
    out.progress->SetActive(false);
    out.bloom->SetActive(false);
    return out;
}

void attachTraps(Scene& s, game::AI_Vethra* vethra, game::PlayerManager* pm, game::Tavik_Helper* helper) {
    if (vethra) {
        armTrap(vethra->BearTrap.get(), false);
        armTrap(vethra->BearTrap_NM.get(), true);
    }
    const TrapOverlay overlay = trapOverlay(s);
    if (pm && overlay.bloom) pm->BearTrapBloom = overlay.bloom;
    GameObject* cam = pm ? pm->P_Cam.get() : nullptr;
    if (!cam || cam->GetComponent<game::RemoveBearRay>()) return;
    auto* ray = cam->AddComponent<game::RemoveBearRay>();
    ray->RemoveBearTrap = TrapReleaseSound();
    ray->PlayerManager = pm;
    ray->Tavik_Helper = helper;
    ray->bloom = overlay.bloom;
    ray->ProgressObj = overlay.progress;
    if (!cam->GetComponent<AudioSource>()) cam->AddComponent<AudioSource>();
}

// ---- the house's hazards ----

/// Sparks that jump along the cable at the main door and crackle while it is live.
void sparkle(Scene& s) {
    GameObject* at = s.FindByPath("ElectricTrapMainDoor/ElectricSparkleParent");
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
        const float on = 0.15f * float(i);
        flicker->active(name, {{0, false}, {on, true}, {on + 0.07f, false}, {on + 0.3f, true}, {on + 0.33f, false}});
    }
    auto* clips = sparks->AddComponent<Animation>();
    clips->AddClip(flicker);
    clips->clip = "Sparks";
    clips->playAutomatically = true;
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

    if (GameObject* tub = existing(s, "TortyrTubTrigger"); tub && !tub->GetComponent<game::TortyrTubTrigger>()) {
        tub->AddComponent<game::TortyrTubTrigger>()->GameControll = gc;
        // It must meet the hunters' bodies, which only their agents move.
        if (!tub->GetComponent<Rigidbody>()) tub->AddComponent<Rigidbody>()->setIsKinematic(true);
    }

    GameObject* range = existing(s, "TriggerSkjutplattor");
    if (!range || range->GetComponent<game::TriggerSkjutplattor>()) return;
    auto* r = range->AddComponent<game::TriggerSkjutplattor>();
    if (house) {
        r->All_Skjutplatta = house->list("TriggerSkjutplattor.All_Skjutplatta");
        r->All_SkjutLampor = house->list("TriggerSkjutplattor.All_SkjutLampor");
    }
    r->TaserArrowTeleportPoint = existing(s, "TaserArrowTeleportPoint");
    r->AmmoSpawn = existing(s, "AmmoSpawn");
    if (GameObject* hum = existing(s, "SoundSkjutplattor")) {
        auto* sound = hum->GetComponent<AudioSource>() ? hum->GetComponent<AudioSource>() : hum->AddComponent<AudioSource>();
        sound->clip = RangeHumSound();
        sound->loop = true;
        sound->playOnAwake = true;
        sound->spatialBlend = 1;
        sound->maxDistance = 25;
        r->SoundSkjutplattor = hum;
    }
    // The range's locked door: the door in the shed's frame.
    if (GameObject* frame = existing(s, "RangeShedFrame"))
        for (GameObject* c : frame->children())
            if (c->GetComponent<game::MainDoorControll>() || c->transform().Find("DoorLock/DoorLock")) r->LockedDoor = c;
    if (gc) gc->TriggerSkjutplattor = r;
}

}  // namespace

void AttachHazards(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);
    auto* vethra = s.FindObjectOfType<game::AI_Vethra>(true);

    GameObject* shelf = prefabs(s);
    GameObject* blast = explosionTemplate(s, shelf);
    if (vethra)
        if (GameObject* stick = vethra->NewDymanite.get(); stick && !stick->GetComponent<game::Dynamite>())
            stick->AddComponent<game::Dynamite>()->Explosion = blast;
    attachTraps(s, vethra, pm, helper);
    attachHouseHazards(s, gc, pm);

    // The Ossyne's gaze holds the player's walk while it is set; the scene leaves it unset.
    if (pm && !pm->AI_Ossyne) pm->AI_Ossyne = Point(s, "AI_Ossyne", nullptr, {})->AddComponent<game::AI_Ossyne>();
}

}  // namespace hh::content
