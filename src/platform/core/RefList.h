// Lists of handles that engine systems keep of their components: each
// component once, and dead handles swept out whenever one is removed.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Handle.h"

namespace hh {

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* x) {
    for (auto& r : list)
        if (r.get() == x) return;
    list.push_back(Ref<T>(x));
}

/// Removes `x` and every handle whose target is gone.
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* x) {
    list.erase(std::remove_if(list.begin(), list.end(), [x](const Ref<T>& r) { return !r || r.get() == x; }),
               list.end());
}

}  // namespace hh
