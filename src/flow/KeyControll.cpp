/*
 * Registers the key bindings for access by name; the code table Keys is not registered.
 */
#include "flow/KeyControll.h"

namespace hh::game {

HH_REFLECT(KeyControll) {
    HH_FIELD(Grap);
    HH_FIELD(Restart);
    HH_FIELD(Option);
    HH_FIELD(Shoot);
    HH_FIELD(MapSize);
    HH_FIELD(DropItem);
    HH_FIELD(Crouching);
    HH_FIELD(Interaction);
    HH_FIELD(Hide);
    HH_FIELD(Start);
    HH_FIELD(Lighter);
}

}  // namespace hh::game
