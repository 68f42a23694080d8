/*
 * Gives the physics tests' shared components their HH_REFLECT definitions, both empty.
 */
#include "PhysicsFixture.h"

namespace hh::test {
HH_REFLECT(PhysicsEar) {}
HH_REFLECT(FixedDriver) {}
}  // namespace hh::test
