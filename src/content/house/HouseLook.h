// How the house looks: its materials, the meshes of its shapes, its lamps and
// its skies. Kept apart from the builder so the builder never sees the
// renderer's headers next to the clip player's (both name a WrapMode).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace hh::content {

class HouseIndex;

enum class LookShape { Box, Cylinder, Sphere, Capsule };

struct LampSpec {
    std::string type = "point";  // "point", "spot", "directional"
    Color color = Color(1, 1, 1, 1);
    float intensity = 1;
    float range = 6;   // [Units: m]
    float angle = 60;  // [Units: degrees]
    bool shadows = false;
};

class HouseLook {
public:
    HouseLook();
    ~HouseLook();
    /// `shader` is a renderer shader name; an emission of alpha 0 means none.
    void DefineMaterial(const std::string& name, const Color& color, const std::string& shader, const Color& emission,
                        bool fade);
    bool HasMaterial(const std::string& name) const;
    /// A mesh renderer with the named material on `o` (grey when the name is unknown).
    void AddMesh(GameObject* o, LookShape shape, const std::string& material);
    void AddLight(GameObject* o, const LampSpec& lamp);
    /// The four theme skies into the index; the dark house's sky, ambient light and fog
    /// colour on `holder`, for when the house becomes the active scene.
    void SetupSkies(HouseIndex& index, GameObject& holder);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh::content
