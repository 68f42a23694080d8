/*
 * Maps integer ids to shared textures in one process-wide table. Adding with a scene also notes
 * the id in a system of that scene, whose destructor removes it again, so scene textures leave the
 * table without further calls.
 */
#include "platform/render/TextureRegistry.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"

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

// The ids a scene registered; they go with the scene.
class SceneTextures : public SceneSystem {
public:
    explicit SceneTextures(Scene&) {}
    ~SceneTextures() override {
        for (int id : ids) TextureRegistry::Remove(id);
    }
    std::vector<int> ids;
};
}  // namespace

int TextureRegistry::Add(std::shared_ptr<Texture> t) {
    if (!t) return 0;
    // Ids only count up and are not reused after Remove or Clear, so a stale id finds nothing
    // rather than another texture, and removing an id twice is harmless.
    int id = reg().next++;
    reg().map[id] = std::move(t);
    return id;
}

int TextureRegistry::Add(std::shared_ptr<Texture> t, Scene& owner) {
    const int id = Add(std::move(t));
    if (id != 0) owner.system<SceneTextures>().ids.push_back(id);
    return id;
}

std::shared_ptr<Texture> TextureRegistry::Get(int id) {
    auto it = reg().map.find(id);
    return it == reg().map.end() ? nullptr : it->second;
}

// Drops just the registry's reference; a texture still held elsewhere lives on.
void TextureRegistry::Remove(int id) { reg().map.erase(id); }
void TextureRegistry::Clear() { reg().map.clear(); }
std::size_t TextureRegistry::Count() { return reg().map.size(); }

}  // namespace hh
