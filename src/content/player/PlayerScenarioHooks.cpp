/*
 * Lets scenario runs turn the player's view and read the eye position. Both hooks look the player
 * up again on each call, so none is kept across a scene change, and without one they return false
 * or no value.
 */
#include "content/player/PlayerContent.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "player/PlayerManager.h"

namespace hh::content {

namespace {
game::PlayerManager* activePlayer() {
    Scene* s = ActiveScene();
    return s ? s->FindObjectOfType<game::PlayerManager>(true) : nullptr;
}
}  // namespace

void InstallPlayerScenarioHooks() {
    ScenarioRunner::SetLookHook([](float yaw, float pitch) {
        game::PlayerManager* pm = activePlayer();
        if (!pm) return false;
        // Pitch changes sign here: 10 from the runner reaches the player as -10.
        pm->SetPlayerLookpos(yaw, -pitch);
        return true;
    });
    ScenarioRunner::SetEyeHook([]() -> std::optional<Vector3> {
        game::PlayerManager* pm = activePlayer();
        if (!pm || !pm->P_Cam) return std::nullopt;
        return pm->P_Cam->transform().position();
    });
}

}  // namespace hh::content
