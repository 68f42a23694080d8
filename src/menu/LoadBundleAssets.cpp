/*
 * Turns a bundle file into one live object in the scene. Start calls Load, which reads and
 * unscrambles the bytes and passes them to BuildBundle; that parses the JSON and has a Builder
 * create the objects recursively under an inactive holder. Load then copies the wanted template
 * and destroys the holder with the rest. A failure travels back as false or null, with the reason
 * in one error string shared down the whole chain, and Start logs it.
 */
#include "menu/LoadBundleAssets.h"

#include <map>
#include <nlohmann/json.hpp>

#include "menu/EncyptAssets.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Files.h"

namespace hh::game {

HH_REFLECT(LoadBundleAssets) {
    HH_FIELD(BundlePath);
    HH_FIELD(AssetName);
    HH_FIELD(Loaded);
}

namespace {

using Json = nlohmann::json;

// A missing key counts as success and leaves `out` alone, so the caller's default stands. `out` is
// written only after all three elements have passed.
bool readVector(const Json& j, const char* key, Vector3& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 3) return false;
    for (const auto& v : *it)
        if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// Takes three or four channels and clamps each to 0..1; alpha stays 1 when it is left out. For
// example [2, 0.5, 0] becomes (1, 0.5, 0, 1).
bool readColor(const Json& j, Color& out) {
    auto it = j.find("color");
    if (it == j.end()) return true;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) return false;
        c[i] = std::clamp((*it)[i].get<float>(), 0.0f, 1.0f);
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// One Builder serves a whole bundle, so `count` adds up over every branch of the tree.
struct Builder {
    Scene& scene;
    std::string& error;
    int count = 0;

    bool build(const Json& j, GameObject* parent, int depth) {
        // Top-level objects have depth 1, so level 16 still builds and level 17 fails.
        if (depth > LoadBundleAssets::kMaxDepth) return fail("objects nest deeper than " + std::to_string(LoadBundleAssets::kMaxDepth));
        if (++count > LoadBundleAssets::kMaxObjects) return fail("more than " + std::to_string(LoadBundleAssets::kMaxObjects) + " objects");
        if (!j.is_object()) return fail("an object entry is not a JSON object");
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return fail("an object has no name");
        Vector3 position, scale{1, 1, 1};
        Color color = Color::white();
        // All values are checked before the object is created, so the defaults above apply only to
        // absent keys, never to malformed ones.
        if (!readVector(j, "position", position) || !readVector(j, "scale", scale) || !readColor(j, color))
            return fail("\"" + name->get<std::string>() + "\" has a position, scale or colour that is not numbers");
        GameObject* o = scene.CreateObject(name->get<std::string>(), parent);
        o->transform().setLocalPosition(position);
        o->transform().setLocalScale(scale);
        if (auto shape = j.find("shape"); shape != j.end()) {
            static const std::map<std::string, PrimitiveType> shapes{
                {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere},
                {"Capsule", PrimitiveType::Capsule},   {"Cylinder", PrimitiveType::Cylinder},
                {"Plane", PrimitiveType::Plane},       {"Quad", PrimitiveType::Quad}};
            // A shape that is not a string ends up at the same error as an unknown name.
            auto s = shape->is_string() ? shapes.find(shape->get<std::string>()) : shapes.end();
            if (s == shapes.end()) return fail("\"" + o->name() + "\" has an unknown shape");
            o->AddComponent<MeshFilter>(Mesh::Primitive(s->second));
            // Each object gets its own material, so its colour does not spread to others. Without
            // a shape the colour is checked but not used.
            auto m = std::make_shared<Material>("Standard");
            m->setColor(color);
            o->AddComponent<MeshRenderer>(m);
        }
        if (auto kids = j.find("children"); kids != j.end()) {
            if (!kids->is_array()) return fail("\"" + o->name() + "\" has children that are not a list");
            for (const auto& k : *kids)
                if (!build(k, o, depth + 1)) return false;
        }
        return true;
    }
    bool fail(const std::string& why) {
        error = why;
        return false;
    }
};

}  // namespace

GameObject* LoadBundleAssets::BuildBundle(Scene& scene, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    const Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a bundle (no JSON object)";
        return nullptr;
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        error = "the bundle lists no objects";
        return nullptr;
    }
    GameObject* holder = scene.CreateObject("AssetBundle");
    holder->SetActive(false);  // templates wake only in their copies
    Builder b{scene, error};
    for (const auto& j : *objects)
        if (!b.build(j, holder, 1)) {
            // Everything built so far hangs under the holder, so a failure halfway leaves no stray
            // objects.
            scene.Destroy(holder);
            return nullptr;
        }
    return holder;
}

GameObject* LoadBundleAssets::Load(std::string& error) {
    auto bytes = StreamingAssets::ReadAllBytes(BundlePath, kMaxBundleBytes, &error);
    if (!bytes) return nullptr;
    // A read that fills the limit is refused too: 1048575 bytes pass, 1048576 do not.
    if (bytes->size() >= kMaxBundleBytes) {
        error = "larger than " + std::to_string(kMaxBundleBytes) + " bytes";
        return nullptr;
    }
    // Works on the buffer in place and must come before BuildBundle, which expects plain JSON.
    EncyptAssets::UnLockAssetsData(*bytes);
    GameObject* bundle = BuildBundle(scene(), *bytes, error);
    if (!bundle) return nullptr;
    GameObject* copy = nullptr;
    // The copy has to be made while the holder still exists, because the template lives under it.
    if (Transform* t = bundle->transform().Find(AssetName))
        copy = scene().Instantiate(t->gameObject());
    else
        error = "the bundle has no asset \"" + AssetName + "\"";
    // The bundle goes; the copy stays.
    scene().Destroy(bundle);
    return copy;
}

void LoadBundleAssets::Start() {
    std::string error;
    GameObject* copy = Load(error);
    Loaded = copy;
    if (!copy) Log::Warning("asset bundle \"" + BundlePath + "\": " + error + "; nothing was loaded");
}

}  // namespace hh::game
