/*
 * Builds the short clips for the lighter and the shotgun in code and adds them to the item's own
 * clip player, which is created if missing.
 */
#include "content/items/ItemClips.h"

#include "platform/anim/Animation.h"

namespace hh::content {

namespace {
// Only a player created here has automatic play turned off; an existing one keeps its setting.
Animation& clipPlayer(GameObject& o) {
    auto* a = o.GetComponent<Animation>();
    if (!a) {
        a = o.AddComponent<Animation>();
        a->playAutomatically = false;
    }
    return *a;
}
}  // namespace

void AddLighterClips(GameObject& lighter) {
    Animation& a = clipPlayer(lighter);
    // The thumb flicks the wheel: a small turn, and the flame catches halfway.
    auto on = std::make_shared<AnimationClip>("LighterOn", 0.35f);
    on->eulerRotation("", {{0, {0, 0, 0}}, {0.12f, {0, 0, -12}}, {0.35f, {0, 0, 0}}}, Interp::Smooth);
    // The flame switches at 0.15 s, just after the turn peaks at 0.12 s.
    on->active("Flame", {{0, false}, {0.15f, true}});
    auto off = std::make_shared<AnimationClip>("LighterOff", 0.25f);
    off->eulerRotation("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 8}}, {0.25f, {0, 0, 0}}}, Interp::Smooth);
    off->active("Flame", {{0, true}, {0.08f, false}});
    a.AddClip(on);
    a.AddClip(off);
}

void AddShotgunHandClips(GameObject& shotgun) {
    Animation& a = clipPlayer(shotgun);
    const Vector3 rest = shotgun.transform().localPosition();
    // A pump: back and forth once.
    auto load = std::make_shared<AnimationClip>("Load", 0.6f);
    // Position keys replace the local position, so each is built from the rest read above; the
    // shotgun must be in place before this call.
    load->position("", {{0, rest}, {0.25f, rest + Vector3{0, 0, -0.06f}}, {0.6f, rest}}, Interp::Smooth);
    // Broken open and shown empty.
    auto empty = std::make_shared<AnimationClip>("OpenEmpty", 0.7f);
    empty->eulerRotation("", {{0, {0, 0, 0}}, {0.25f, {-25, 0, 0}}, {0.7f, {0, 0, 0}}}, Interp::Smooth);
    a.AddClip(load);
    a.AddClip(empty);
}

}  // namespace hh::content
