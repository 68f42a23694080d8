// Small tools the escape and ending components share: switching, finding
// and animating objects behind references that may be null.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hh::game::escape_links {

inline void SetActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

inline GameObject* Child(GameObject* o, const std::string& path) {
    if (!o) return nullptr;
    Transform* t = o->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

inline Animation* Anim(GameObject* o) { return o ? o->GetComponent<Animation>() : nullptr; }

/// Plays `clip` on the object's clip player at `speed`; false without one.
inline bool Play(GameObject* o, const std::string& clip, float speed = 1) {
    Animation* a = Anim(o);
    if (!a) return false;
    if (AnimationState* s = a->state(clip)) s->speed = speed;
    return a->Play(clip);
}

inline void Stop(GameObject* o) {
    if (Animation* a = Anim(o)) a->Stop();
}

/// Puts `o` where `at` stands, facing as it faces.
inline void PlaceAt(GameObject* o, const Ref<GameObject>& at) {
    if (GameObject* p = at.get(); o && p) o->transform().setPositionAndRotation(p->transform().position(), p->transform().rotation());
}

/// The message of the language setting; an unknown language has none.
inline std::string ByLanguage(int lan, const char* en, const char* ch, const char* jp) {
    switch (lan) {
        case 0: return en;
        case 1: return ch;
        case 2: return jp;
        default: return "";
    }
}

}  // namespace hh::game::escape_links
