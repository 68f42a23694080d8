/*
 * Ends a thrown tomato on contact, at once on the player's camera and after a short wait on
 * anything else.
 */
#include "hazards/Tomato.h"

#include "flow/GameControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(Tomato) { HH_FIELD(isTrigger); }

void Tomato::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() == "Main Camera") {
        isTrigger = true;
        // The player is reached through the scene object named "GameControll"; without it the
        // tomato vanishes but no hit is reported.
        GameObject* holder = scene().Find("GameControll");
        auto* gc = holder ? holder->GetComponent<GameControll>() : nullptr;
        if (PlayerManager* pm = gc ? gc->PlayerManager.get() : nullptr) pm->TomatoHit();
        scene().Destroy(&gameObject());
    }
    StartCoroutine(goLater());
}

Routine Tomato::goLater() {
    co_await Seconds(kSplatLife);
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
