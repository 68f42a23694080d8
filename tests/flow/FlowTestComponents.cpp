#include "FlowTestComponents.h"

namespace hh::test {

HH_REFLECT(PickUp) {
    HH_FIELD(LightOn);
    HH_OP(TextTipShow);
}

HH_REFLECT(PlayerManager) {
    HH_FIELD(CameraLock);
    HH_OP(SetPlayerLookpos);
}

HH_REFLECT(GameOver) { HH_FIELD(StartGameOver); }

HH_REFLECT(ItemsManager) {
    HH_FIELD(LighterShootText);
    HH_FIELD(LighterOnHnad);
    HH_FIELD(HaveLighter);
}

HH_REFLECT(ItemsSpawnManager) { HH_FIELD(Lighter); }

HH_REFLECT(AI_Vethra) { HH_OP(DropDymanite); }

Routine AI_Vethra::DropDymanite() {
    ++dropStarts;
    // Counted before this wait, so a start shows at once.
    co_await Seconds(1000);
}

}  // namespace hh::test
