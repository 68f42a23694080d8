/*
 * Registers PostProcessLayer for reflection without listing any fields.
 */
#include "platform/render/PostProcessLayer.h"

namespace hh {

HH_REFLECT(PostProcessLayer) {}

}  // namespace hh
