// A named place of the house that carries more than its pose: the item a
// preset layout puts there, the index it holds in its list, what it is for.
// The plans draw these; the item and hunter code read them when wiring.
#pragma once

#include <string>

#include "platform/core/Core.h"

namespace hh::content {

class HouseMarker : public Component {
    HH_COMPONENT(HouseMarker)
public:
    /// The list it belongs to first ("AI_Vethra.AllSearchPos"), or "".
    std::string list;
    /// Its index in that list, or -1.
    int index = -1;
    /// The item id a preset layout puts here (0 to 26, -8, -9, -10), or -100 for none.
    int item = -100;
    /// Free text for the plans and the reader ("sink", "piano", "monitor").
    std::string note;
};

}  // namespace hh::content
