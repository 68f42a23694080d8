/*
 * Looks up lists and storeys by linear or map search; a miss gives an empty list or null.
 */
#include "content/house/HouseIndex.h"

namespace hh::content {

const std::vector<Ref<GameObject>>& HouseIndex::list(const std::string& name) const {
    static const std::vector<Ref<GameObject>> kNone;
    auto it = lists.find(name);
    return it == lists.end() ? kNone : it->second;
}

// The first match in stored order wins where the 0.25 m slack below a floor overlaps another
// storey.
const HouseStorey* HouseIndex::storeyAt(float y) const {
    for (auto& s : storeys)
        if (y >= s.y - 0.25f && y < s.y + s.height) return &s;
    return nullptr;
}

const HouseStorey* HouseIndex::storey(const std::string& name) const {
    for (auto& s : storeys)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace hh::content
