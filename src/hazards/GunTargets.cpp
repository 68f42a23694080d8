/*
 * Recognises a struck mechanism by its object name and plays the clips that go with it. The moving
 * parts are found relative to the struck collider, so the names and the nesting in the scene must
 * match the paths here. A part that is absent is skipped, and the hit still counts.
 */
#include "hazards/GunTargets.h"

#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"

namespace hh::game {

namespace {

GameObject* sibling(GameObject& o, const char* path) {
    GameObject* parent = o.parent();
    Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void play(GameObject* o, const char* clip) {
    if (auto* clips = o ? o->GetComponent<Animation>() : nullptr) clips->Play(clip);
}

}  // namespace

bool GunTargets::Lever(GameObject& hit) {
    if (hit.name() != "SpakTortytubCollider") return false;
    GameObject* lever = sibling(hit, "SpakTortyrtub");
    // A lever in motion still reports a hit, but makes no second noise and does not restart the
    // clips.
    if (auto* clips = lever ? lever->GetComponent<Animation>() : nullptr; clips && clips->IsPlaying()) return true;
    Tavik_Helper::BothHearing(sibling(hit, "TortyrTub/NoiceSP"));
    play(lever, "Spak");
    if (GameObject* tub = sibling(hit, "TortyrTub"))
        if (auto* sound = tub->GetComponent<AudioSource>()) sound->Play();
    play(sibling(hit, "TortyrTub/TortyrTubVDParent/TortyrTubVD"), "VDclose");
    play(sibling(hit, "TortyrTub/TortyrTubHDParent/TortyrTubHD"), "HDclose");
    return true;
}

bool GunTargets::BarsButton(GameObject& hit) {
    if (hit.name() != "ShootButtonCollider") return false;
    GameObject* parent = hit.parent();
    GameObject* grand = parent ? parent->parent() : nullptr;
    if (Transform* bars = grand ? grand->transform().Find("BurDoorVind") : nullptr) play(&bars->gameObject(), "GallerVindOpen");
    // The new name fails the test above, so later shots at this button return false.
    hit.setName("Untagged");
    return true;
}

}  // namespace hh::game
