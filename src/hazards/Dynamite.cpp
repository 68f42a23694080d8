/*
 * Waits out the fuse in a coroutine begun at Start, then swaps the stick for a blast at the same
 * position. With no template set, the stick just disappears.
 */
#include "hazards/Dynamite.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"

namespace hh::game {

HH_REFLECT(Dynamite) {
    HH_FIELD(isTriggle);
    HH_FIELD(Explosion);
}

void Dynamite::Start() { StartCoroutine(fuse()); }

Routine Dynamite::fuse() {
    co_await Seconds(kFuse);
    if (GameObject* blast = Explosion.get())
        scene().Instantiate(*blast, transform().position(), Quaternion::Euler(90, 0, 0));
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
