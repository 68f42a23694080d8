/*
 * Both helpers treat a null object like one without a clip player: playing reports false, and the
 * name comes back empty.
 */
#include "flow/ClipPlay.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace hh::game {

bool PlayClip(GameObject* object, const std::string& clip) {
    Animation* a = object ? object->GetComponent<Animation>() : nullptr;
    return a && a->Play(clip);
}

std::string PlayingClip(GameObject* object) {
    Animation* a = object ? object->GetComponent<Animation>() : nullptr;
    return a ? a->playingClip() : std::string();
}

}  // namespace hh::game
