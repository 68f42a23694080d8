/*
 * Lists the texture as RawImage's reflected field, with Graphic as base.
 */
#include "platform/ui/RawImage.h"

namespace hh {

HH_REFLECT(RawImage) {
    HH_BASE(Graphic);
    HH_FIELD(texture);
}

}  // namespace hh
