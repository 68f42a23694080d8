#include "platform/render/MeshFilter.h"

namespace hh {

HH_REFLECT(MeshFilter) {}

}  // namespace hh
