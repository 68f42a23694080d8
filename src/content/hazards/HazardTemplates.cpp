// The templates and fittings of the weapons and hazards: the blast, the bear
// trap's behaviour and sounds, and the trap's blood overlay.
#include <memory>
#include <string>

#include "content/UiSprites.h"
#include "content/hazards/HazardParts.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "hazards/BearTrap.h"
#include "hazards/Explosion.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content::hazards {

using sets::Point;

namespace {

/// The overlay's blood comes and goes by its alpha (it stays switched on, so its clips can play);
/// its "Trap" button comes with it and goes at the end of "Close".
std::shared_ptr<AnimationClip> fade(const std::string& name, float from, float to, float seconds, bool hideAtEnd) {
    auto c = std::make_shared<AnimationClip>(name, seconds, WrapMode::ClampForever);
    c->alpha("", {{0, from}, {seconds, to}});
    c->active("Trap", {{0, true}, {seconds, !hideAtEnd}});
    return c;
}

}  // namespace

/// A blast 3 m round that lives 0.2 s; its sound and smoke ("Audio") outlive it.
GameObject* BuildExplosionTemplate(Scene& s, GameObject* parent) {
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

void ArmBearTrap(GameObject* trap) {
    if (!trap || trap->GetComponent<game::BearTrap>()) return;
    auto* t = trap->AddComponent<game::BearTrap>();
    t->ani = trap->GetComponent<Animation>();
    t->BearTrapPlace = TrapLandSound(false);
    t->BearTrapPlace_NM = TrapLandSound(true);
    t->BearTrapOn1 = TrapSnapSound(false);
    t->BearTrapOn_NM = TrapSnapSound(true);
}

TrapOverlay BuildTrapOverlay(Scene& s, GameObject* flashes) {
    TrapOverlay out;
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
    button->SetActive(false);
    return out;
}

}  // namespace hh::content::hazards
