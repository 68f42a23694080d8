// A test loader for scrambled asset bundles: when it starts it reads one
// bundle file from the streaming assets, unscrambles it (EncyptAssets), loads
// the bundle from the bytes, makes one copy of the template named `AssetName`
// and unloads the bundle, keeping the copy.
//
// A bundle is JSON text: {"objects": [{"name": "TestCube", "shape": "Cube",
// "color": [r, g, b, a], "position": [x, y, z], "scale": [x, y, z],
// "children": [...]}, ...]}; shapes are Cube, Sphere, Capsule, Cylinder, Plane
// and Quad, and an object without a shape is an empty holder. The path is
// relative to the streaming assets and may not reach outside them. A missing,
// oversized or unreadable bundle, or one without the asset, is reported and
// nothing is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

class LoadBundleAssets : public Component {
    HH_COMPONENT(LoadBundleAssets)
public:
    /// Largest bundle read. [Units: bytes]
    static constexpr size_t kMaxBundleBytes = 1 << 20;
    /// Deepest nesting and most objects a bundle may hold.
    static constexpr int kMaxDepth = 16, kMaxObjects = 512;

    /// The bundle file, relative to the streaming assets.
    std::string BundlePath = "bundles/TestBundle";
    /// The template to copy.
    std::string AssetName = "TestCube";
    /// The copy made, or null.
    Ref<GameObject> Loaded;

    void Start() override;
    /// Loads the bundle and copies the asset; the copy, or null with the reason in `error`.
    GameObject* Load(std::string& error);
    /// Builds the bundle in `bytes` (plain, not scrambled) under an inactive holder; null with the reason.
    static GameObject* BuildBundle(Scene& scene, const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace hh::game
