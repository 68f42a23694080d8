#include "content/flow/FlowFixtureClips.h"

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace hh::content {

namespace {
std::shared_ptr<AnimationClip> fade(const std::string& name, float from, float to, float seconds) {
    auto c = std::make_shared<AnimationClip>(name, seconds, WrapMode::ClampForever);
    c->alpha("", {{0, from}, {seconds, to}});
    return c;
}

Animation& player(GameObject& o) {
    auto* a = o.AddComponent<Animation>();
    a->playAutomatically = false;
    return *a;
}
}  // namespace

void AddDayTitleClips(GameObject& title) {
    Animation& a = player(title);
    a.AddClip(fade("Show", 0, 1, 1));
    a.AddClip(fade("Close", 1, 0, 1.5f));
}

void AddBlackScreenClips(GameObject& image) {
    Animation& a = player(image);
    a.AddClip(fade("Show", 0, 1, 1));
    a.AddClip(fade("Close", 1, 0, 3));
}

// The view from the bed: a slow look round as the player wakes. Day 1 starts at the
// ceiling; later days start turned toward the wall.
void AddBedClips(GameObject& camera) {
    Animation& a = player(camera);
    auto day1 = std::make_shared<AnimationClip>("PlayerInBed", 11);
    day1->eulerRotation("", {{0, {-80, 0, 0}}, {6, {-60, 20, 0}}, {11, {-10, 180, 0}}}, Interp::Smooth);
    a.AddClip(day1);
    auto later = std::make_shared<AnimationClip>("PlayerInBed3", 11);
    later->eulerRotation("", {{0, {-20, 90, 0}}, {5, {-40, 120, 0}}, {11, {-10, 180, 0}}}, Interp::Smooth);
    a.AddClip(later);
}

}  // namespace hh::content
