#include "platform/core/Handle.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hh {

namespace {
thread_local const std::unordered_map<HandleId, HandleId, HandleIdHash>* g_remap = nullptr;
}

// The table outlives every object: it is never destroyed, so a scene still held
// at exit (a background load nobody activated) can release its handles safely.
std::vector<HandleTable::Slot>& HandleTable::slots() {
    static auto* s = new std::vector<Slot>(1);  // slot 0 stays the null handle
    return *s;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static auto* f = new std::vector<uint32_t>();
    return *f;
}

HandleId HandleTable::Allocate(Kind kind, void* target) {
    auto& s = slots();
    uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = uint32_t(s.size());
        s.push_back({});
    }
    s[index].target = target;
    s[index].kind = kind;
    return {index, s[index].generation};
}

void HandleTable::Bind(HandleId id, void* target) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].target = target;
}

void HandleTable::Release(HandleId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].target = nullptr;
    s[id.index].kind = Kind::Empty;
    // A generation that wraps to a value old handles still hold would revive them;
    // retire the slot instead of reusing it at that point.
    if (++s[id.index].generation != 0) freeList().push_back(id.index);
}

HandleRemapScope::HandleRemapScope(const std::unordered_map<HandleId, HandleId, HandleIdHash>& map)
    : previous_(g_remap) {
    g_remap = &map;
}

HandleRemapScope::~HandleRemapScope() { g_remap = previous_; }

HandleId HandleRemapScope::Apply(HandleId id) {
    if (!g_remap || !id) return id;
    auto it = g_remap->find(id);
    return it == g_remap->end() ? id : it->second;
}

HandleId HandleOf(const GameObject* o) { return o ? o->handle() : HandleId{}; }
HandleId HandleOf(const Component* c) { return c ? c->handle() : HandleId{}; }

}  // namespace hh
