/*
 * Registers the test components by type; only Linker lists fields and operations, which makes them
 * reachable by name.
 */
#include "CoreTestComponents.h"

namespace hh::test {

HH_REFLECT(Recorder) {}
HH_REFLECT(Linker) {
    HH_FIELD(target);
    HH_FIELD(peer);
    HH_FIELD(list);
    HH_FIELD(number);
    HH_FIELD(speed);
    HH_FIELD(flag);
    HH_FIELD(text);
    HH_FIELD(offset);
    HH_FIELD(numbers);
    HH_OP(Add);
    HH_OP(Bump);
}
HH_REFLECT(Idle) {}

}  // namespace hh::test
