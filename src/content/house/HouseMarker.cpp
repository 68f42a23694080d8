/*
 * Lists the marker's four public fields for reflection; they hold plain data.
 */
#include "content/house/HouseMarker.h"

namespace hh::content {

HH_REFLECT(HouseMarker) {
    HH_FIELD(list);
    HH_FIELD(index);
    HH_FIELD(item);
    HH_FIELD(note);
}

}  // namespace hh::content
