// Small tools the player and door components share: switching and animating
// objects behind references that may be null.
#pragma once

#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace hh::game::player_links {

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
