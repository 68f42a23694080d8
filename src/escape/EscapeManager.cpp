#include "escape/EscapeManager.h"

namespace hh::game {

HH_REFLECT(EscapeManager) {
    HH_FIELD(Door);
    HH_FIELD(Boat);
    HH_FIELD(Helicopter);
    HH_FIELD(DoorPlanka);
    HH_FIELD(ExtraScrewLock);
}

}  // namespace hh::game
