// Small tools the player and door components share: reading a flag of a
// component that belongs to a later part of the game (false while there is
// none), switching and animating objects behind references that may be null.
#pragma once

#include <string>

#include "flow/LateBound.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace hh::game::player_links {

/// The registered bool (or number) field `field` of `c`; false when `c` is null or has no such field.
inline bool Flag(const Component* c, const std::string& field) {
    auto v = GetField(c, field);
    double d = 0;
    return v && v->toNumber(d) && d != 0;
}

inline void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

/// Plays `clip` on the object's clip player; false without one.
inline bool Play(GameObject* o, const std::string& clip) {
    Animation* a = o ? o->GetComponent<Animation>() : nullptr;
    return a && a->Play(clip);
}

inline void SetClipSpeed(Animation* a, const std::string& clip, float speed) {
    if (!a) return;
    if (AnimationState* s = a->state(clip)) s->speed = speed;
}

}  // namespace hh::game::player_links
