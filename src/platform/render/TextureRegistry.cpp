#include "platform/render/TextureRegistry.h"

#include <unordered_map>

namespace hh {

namespace {
struct Registry {
    std::unordered_map<int, std::shared_ptr<Texture>> map;
    int next = 1;
};
Registry& reg() {
    static Registry r;
    return r;
}
}  // namespace

int TextureRegistry::Add(std::shared_ptr<Texture> t) {
    if (!t) return 0;
    int id = reg().next++;
    reg().map[id] = std::move(t);
    return id;
}

std::shared_ptr<Texture> TextureRegistry::Get(int id) {
    auto it = reg().map.find(id);
    return it == reg().map.end() ? nullptr : it->second;
}

void TextureRegistry::Remove(int id) { reg().map.erase(id); }
void TextureRegistry::Clear() { reg().map.clear(); }

}  // namespace hh
