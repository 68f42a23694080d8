/*
 * Makes the gaze flag reachable by name through reflection.
 */
#include "hunters/AI_Ossyne.h"

#include "platform/core/ReflectionRef.h"

namespace hh::game {

HH_REFLECT(AI_Ossyne) { HH_FIELD(SeePlayer); }

}  // namespace hh::game
