// Small scenes for the renderer's tests, benchmark and screenshots.
#pragma once

#include <memory>

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace hh::fixtures {

inline GameObject* Box(Scene& s, const std::string& name, Vector3 pos, Vector3 size, std::shared_ptr<Material> m,
                       PrimitiveType type = PrimitiveType::Cube) {
    GameObject* o = s.CreateObject(name);
    o->transform().setPosition(pos);
    o->transform().setLocalScale(size);
    o->AddComponent<MeshFilter>(Mesh::Primitive(type));
    o->AddComponent<MeshRenderer>(std::move(m));
    return o;
}

inline std::shared_ptr<Material> Colored(Color c, const char* shader = "Standard") {
    auto m = std::make_shared<Material>(shader);
    m->setColor(c);
    return m;
}

inline Camera* MainCamera(Scene& s, Vector3 pos, Vector3 euler = {}) {
    GameObject* o = s.CreateObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(pos);
    o->transform().setEulerAngles(euler);
    Camera* c = o->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    return c;
}

inline Light* PointLight(Scene& s, Vector3 pos, float range, float intensity = 1, Color c = Color::white()) {
    GameObject* o = s.CreateObject("Lamp");
    o->transform().setPosition(pos);
    Light* l = o->AddComponent<Light>();
    l->lightType = LightType::Point;
    l->range = range;
    l->intensity = intensity;
    l->color = c;
    return l;
}

/// A grey room 12 m wide, 4 m high and 24 m deep with a red box on the floor
/// in front of the camera and a lamp above it. The camera stands at the room's
/// near end looking down its length.
struct Room {
    Camera* camera;
    GameObject* box;
    GameObject* farWall;
    Light* lamp;
};

inline Room LitRoom(Scene& s, Vector3 boxPos = {0, 0.75f, 4}) {
    auto grey = Colored({0.7f, 0.7f, 0.7f});
    Box(s, "Floor", {0, -0.05f, 10}, {12, 0.1f, 24}, grey);
    Box(s, "Ceiling", {0, 4.05f, 10}, {12, 0.1f, 24}, grey);
    Box(s, "WallL", {-6.05f, 2, 10}, {0.1f, 4, 24}, grey);
    Box(s, "WallR", {6.05f, 2, 10}, {0.1f, 4, 24}, grey);
    GameObject* far = Box(s, "FarWall", {0, 2, 22}, {12, 4, 0.1f}, grey);
    GameObject* box = Box(s, "RedBox", boxPos, {1.5f, 1.5f, 1.5f}, Colored({0.9f, 0.05f, 0.05f}));
    Light* lamp = PointLight(s, {0, 3.5f, 2}, 40, 1.4f);
    GameObject* sun = s.CreateObject("Sun");
    sun->transform().setEulerAngles({50, 30, 0});
    Light* l = sun->AddComponent<Light>();
    l->lightType = LightType::Directional;
    l->intensity = 0.5f;
    Camera* cam = MainCamera(s, {0, 1.6f, -1.5f}, {8, 0, 0});
    return {cam, box, far, lamp};
}

}  // namespace hh::fixtures
