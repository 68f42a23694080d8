#include "platform/ui/EventTrigger.h"

namespace hh {

HH_REFLECT(EventTrigger) {}

}  // namespace hh
