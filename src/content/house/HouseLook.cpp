/*
 * Keeps materials by name and dresses objects with meshes, lamps and skies. DefineMaterial fills
 * the map that AddMesh reads, so materials should be defined before the meshes that use them.
 * SetupSkies is separate from that map and writes to the index and to a holder object.
 */
#include "content/house/HouseLook.h"

#include "content/SceneLook.h"
#include "content/house/HouseIndex.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace hh::content {

struct HouseLook::Impl {
    std::map<std::string, std::shared_ptr<Material>> materials;
};

HouseLook::HouseLook() : impl_(std::make_unique<Impl>()) {}
// Defined here because the header only declares Impl, and unique_ptr needs the full type to delete
// it.
HouseLook::~HouseLook() = default;

void HouseLook::DefineMaterial(const std::string& name, const Color& color, const std::string& shader,
                               const Color& emission, bool fade) {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->setColor(color);
    if (emission.a > 0) {
        m->EnableKeyword("_EMISSION");
        m->SetColor("_EmissionColor", emission);
    }
    if (fade) m->SetBlendMode(BlendMode::Fade);
    // A second definition under the same name replaces the entry, and later AddMesh calls take the
    // new one.
    impl_->materials[name] = m;
}

bool HouseLook::HasMaterial(const std::string& name) const { return impl_->materials.count(name) > 0; }

void HouseLook::AddMesh(GameObject* o, LookShape shape, const std::string& material) {
    PrimitiveType type = shape == LookShape::Cylinder ? PrimitiveType::Cylinder
                         : shape == LookShape::Sphere ? PrimitiveType::Sphere
                         : shape == LookShape::Capsule ? PrimitiveType::Capsule
                                                       : PrimitiveType::Cube;
    auto it = impl_->materials.find(material);
    if (it == impl_->materials.end()) {
        DefineMaterial(material, Color(0.5f, 0.5f, 0.5f, 1), "Standard", Color(0, 0, 0, 0), false);
        it = impl_->materials.find(material);
    }
    o->AddComponent<MeshFilter>(Mesh::Primitive(type));
    o->AddComponent<MeshRenderer>(it->second);
}

void HouseLook::AddLight(GameObject* o, const LampSpec& lamp) {
    auto* l = o->AddComponent<Light>();
    // Any type other than "spot" or "directional" becomes a point light.
    l->lightType = lamp.type == "spot"          ? LightType::Spot
                   : lamp.type == "directional" ? LightType::Directional
                                                : LightType::Point;
    l->color = lamp.color;
    l->intensity = lamp.intensity;
    l->range = lamp.range;
    l->spotAngle = lamp.angle;
    l->shadows = lamp.shadows;
}

void HouseLook::SetupSkies(HouseIndex& index, GameObject& holder) {
    // The position in this list is the theme number that HouseIndex documents, so the order must
    // stay.
    index.skyboxes = {
        Material::GradientSky({0.02f, 0.03f, 0.06f}, {0.10f, 0.11f, 0.14f}, {0.03f, 0.03f, 0.03f}),
        Material::GradientSky({0.10f, 0.12f, 0.18f}, {0.55f, 0.58f, 0.64f}, {0.20f, 0.20f, 0.22f}),
        Material::GradientSky({0.05f, 0.01f, 0.08f}, {0.45f, 0.18f, 0.05f}, {0.04f, 0.02f, 0.02f}),
        Material::GradientSky({0.00f, 0.00f, 0.00f}, {0.20f, 0.02f, 0.02f}, {0.02f, 0.00f, 0.00f}),
    };
    // The fog itself is the game's to switch ("Dark") when the house starts.
    auto* look = holder.AddComponent<SceneLook>();
    // The holder starts with theme 0, so the index has to be filled first.
    look->skybox = index.skyboxes[0];
    look->ambientLight = Color(0.10f, 0.10f, 0.12f, 1);
    look->fogColor = Color(0.04f, 0.045f, 0.06f, 1);
    look->fogDensity = 0.06f;
}

}  // namespace hh::content
