/*
 * Reflects interactable, the one data field Selectable declares.
 */
#include "platform/ui/Selectable.h"

namespace hh {

HH_REFLECT(Selectable) { HH_FIELD(interactable); }

}  // namespace hh
