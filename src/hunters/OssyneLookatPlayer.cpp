/*
 * Turns the object towards an active player each frame, while a coroutine begun in Start times its
 * closing and hiding.
 */
#include "hunters/OssyneLookatPlayer.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"

namespace hh::game {

HH_REFLECT(OssyneLookatPlayer) { HH_FIELD(Player); }

void OssyneLookatPlayer::Start() { StartCoroutine(closeLater()); }

void OssyneLookatPlayer::Update() {
    const GameObject* player = Player.get();
    if (player && player->activeInHierarchy()) transform().LookAt(player->transform().position());
}

Routine OssyneLookatPlayer::closeLater() {
    co_await Seconds(kOpenTime);
    if (auto* clips = GetComponent<Animation>()) clips->Play("HeadClose");
    co_await Seconds(kCloseTime);
    // Deactivating the parent also makes this object inactive in the hierarchy; without a parent
    // it stays visible.
    if (GameObject* parent = gameObject().parent()) parent->SetActive(false);
}

}  // namespace hh::game
