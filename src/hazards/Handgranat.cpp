/*
 * Counts down from Start, then hands over to the blast, a child that is switched on and detached.
 * Detaching must precede the Destroy, which would remove the blast along with the grenade.
 */
#include "hazards/Handgranat.h"

#include "flow/Tavik_Helper.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"

namespace hh::game {

HH_REFLECT(Handgranat) {}

void Handgranat::Start() { StartCoroutine(fuse()); }

Routine Handgranat::fuse() {
    co_await Seconds(kFuse);
    Tavik_Helper::ShakeOnce(150, 0.5f, 0.3f, 0.3f);
    if (Transform* blast = transform().Find("Explosion")) {
        blast->gameObject().SetActive(true);
        blast->SetParent(nullptr, true);
    }
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
