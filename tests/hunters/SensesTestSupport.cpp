#include "SensesTestSupport.h"

namespace hh::test {

HH_REFLECT(CreatureStandIn) {
    HH_FIELD(SeePlayer);
    HH_FIELD(SpawnRagdoll);
    HH_FIELD(DieByArrow);
    HH_FIELD(Die);
    HH_FIELD(HearObj);
    HH_FIELD(lostTarget);
    HH_FIELD(GonaDancing);
    HH_FIELD(GonaCam);
    HH_FIELD(EvenPlay);
    HH_FIELD(SearchTime);
}

HH_REFLECT(SecurityCamsStandIn) {
    HH_FIELD(StartCam);
    HH_OP(SeePlayer);
}

}  // namespace hh::test
