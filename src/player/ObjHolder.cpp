/*
 * Start records the world-space gap to the target once and LateUpdate reapplies it exactly, so the
 * offset does not swing round as the target turns; only the rotation lags.
 */
#include "player/ObjHolder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(ObjHolder) {
    HH_FIELD(PlayerManager);
    HH_FIELD(目标位置);
    HH_FIELD(参数);
    HH_FIELD(vectOffset);
}

void ObjHolder::Start() {
    if (GameObject* target = 目标位置.get()) vectOffset = transform().position() - target->transform().position();
}

void ObjHolder::LateUpdate() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    GameObject* target = 目标位置.get();
    if (!pm || !target || !pm->gameObject().activeInHierarchy()) return;
    transform().setPosition(target->transform().position() + vectOffset);
    // At 10 per second a 0.02 s frame gives 0.2; a 0.2 s frame gives 2, cut to 1 so the turn
    // cannot overshoot.
    const float t = std::clamp(参数 * Time::deltaTime(), 0.0f, 1.0f);
    transform().setRotation(Quaternion::Slerp(transform().rotation(), target->transform().rotation(), t));
}

}  // namespace hh::game
