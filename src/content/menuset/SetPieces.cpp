/*
 * Makes the parts that sets are put together from: a helper creates an object, gives it a local
 * pose under its parent and, except for the night light, returns it so that calls can nest.
 * Figures and the house front are themselves composed of points and pieces. The night light adds a
 * moon object that also carries the scene's ambient light, fog and sky.
 */
#include "content/menuset/SetPieces.h"

#include "content/SceneLook.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace hh::content::sets {

GameObject* Piece(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& size,
                  const Color& color, Shape shape, bool solid) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().setLocalPosition(pos);
    Vector3 scale = size;
    PrimitiveType type = PrimitiveType::Cube;
    // The cylinder and capsule meshes are two units tall where the cube is one, so the height is
    // halved: a 0.8 m bat gets a scale of 0.4.
    if (shape == Shape::Cylinder) type = PrimitiveType::Cylinder, scale.y /= 2;
    if (shape == Shape::Capsule) type = PrimitiveType::Capsule, scale.y /= 2;
    if (shape == Shape::Sphere) type = PrimitiveType::Sphere;
    o->transform().setLocalScale(scale);
    // Every piece has a material of its own, so changing one piece's colour or glow leaves the
    // others alone.
    auto m = std::make_shared<Material>("Standard");
    m->name = name;
    m->setColor(color);
    o->AddComponent<MeshFilter>(Mesh::Primitive(type));
    o->AddComponent<MeshRenderer>(m);
    if (solid) {
        auto* b = o->AddComponent<BoxCollider>();
        // Collider sizes are multiplied by the object's scale. A box gets 1, while a cylinder 1.7
        // high has scale 0.85 and gets 2, matching its taller mesh. The height must not be zero,
        // since it is divided by.
        b->setSize({1, size.y / scale.y, 1});
    }
    return o;
}

GameObject* Point(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, float yaw) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalEulerAngles({0, yaw, 0});
    return o;
}

GameObject* Figure(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Color& color,
                   const std::string& model) {
    GameObject* root = Point(s, name, parent, pos);
    GameObject* m = Point(s, model, root, {});
    // A centre at 0.85 with a height of 1.7 puts the feet at the root's own height, so a figure is
    // placed by its ground point.
    Piece(s, "Body", m, {0, 0.85f, 0}, {0.55f, 1.7f, 0.4f}, color, Shape::Capsule, false);
    Piece(s, "Head", m, {0, 1.85f, 0}, {0.32f, 0.32f, 0.32f}, color, Shape::Sphere, false);
    return root;
}

GameObject* HouseFront(Scene& s, GameObject* parent, const Vector3& at) {
    GameObject* h = Point(s, "HouseFront", parent, at);
    const Color brick(0.42f, 0.25f, 0.20f), roof(0.25f, 0.12f, 0.10f), lit(1.0f, 0.85f, 0.5f);
    Piece(s, "HouseWalls", h, {0, 3.0f, 6}, {19, 6.0f, 12}, brick);
    GameObject* r = Piece(s, "HouseRoof", h, {0, 7.2f, 6}, {19.6f, 0.3f, 13}, roof, Shape::Box, false);
    r->transform().setLocalEulerAngles({0, 0, 0});
    Piece(s, "FrontDoor", h, {0, 1.1f, -0.05f}, {1.2f, 2.2f, 0.1f}, Color(0.55f, 0.10f, 0.08f));
    for (float x : {-6.0f, 6.0f})
        for (float y : {1.5f, 4.5f}) {
            auto* w = Piece(s, "LitWindow", h, {x, y, -0.05f}, {1.4f, 1.1f, 0.05f}, lit, Shape::Box, false);
            auto m = w->GetComponent<MeshRenderer>()->material();
            // The Standard shader ignores the emission colour unless this keyword is on.
            m->EnableKeyword("_EMISSION");
            m->SetColor("_EmissionColor", Color(0.8f, 0.6f, 0.3f));
        }
    auto* porch = Point(s, "PorchLight", h, {0, 2.6f, -0.6f});
    auto* l = porch->AddComponent<Light>();
    l->color = Color(1.0f, 0.8f, 0.5f);
    l->intensity = 1.2f;
    l->range = 8;
    return h;
}

GameObject* CameraAt(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& euler) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().setLocalPosition(pos);
    o->transform().setLocalEulerAngles(euler);
    o->setTag("MainCamera");
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = 55;
    c->farClipPlane = 200;
    return o;
}

// Each call creates another moon with its own look component, so call it once for a scene.
void NightLook(Scene& s, float fogDensity) {
    GameObject* moon = s.CreateObject("Moon");
    moon->transform().setEulerAngles({35, 200, 0});
    auto* l = moon->AddComponent<Light>();
    l->lightType = LightType::Directional;
    l->color = Color(0.4f, 0.45f, 0.6f);
    l->intensity = 0.35f;
    auto* look = moon->AddComponent<SceneLook>();
    look->ambientLight = Color(0.12f, 0.12f, 0.15f);
    look->fog = true;
    look->fogColor = Color(0.05f, 0.06f, 0.08f);
    look->fogDensity = fogDensity;
    look->skybox = Material::GradientSky({0.02f, 0.03f, 0.06f}, {0.10f, 0.11f, 0.14f}, {0.03f, 0.03f, 0.03f});
}

}  // namespace hh::content::sets
