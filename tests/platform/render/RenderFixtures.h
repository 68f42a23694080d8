// Small scenes for the renderer's tests, benchmark and screenshots.
#pragma once

#include <cmath>
#include <cstdlib>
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

namespace hh::fixtures {

/// A three-storey house of 2,000 boxes: floors, walls with door gaps and
/// furniture, in six materials, eight lamps near the hall on the ground
/// floor, and the camera in the hall looking down its length.
struct House {
    Camera* camera;
    int boxes = 0;
};

inline House FixtureHouse(Scene& s, int totalBoxes = 2000) {
    House h;
    std::shared_ptr<Material> mats[6] = {
        Colored({0.55f, 0.5f, 0.45f}), Colored({0.45f, 0.32f, 0.22f}), Colored({0.6f, 0.6f, 0.62f}, "Unlit/Scenery"),
        Colored({0.3f, 0.35f, 0.4f}), Colored({0.7f, 0.2f, 0.15f}), Colored({0.25f, 0.4f, 0.25f})};
    auto add = [&](Vector3 p, Vector3 size, int mat) {
        if (h.boxes >= totalBoxes) return;
        Box(s, "HouseBox", p, size, mats[mat]);
        ++h.boxes;
    };
    const int rooms = 8;
    const float room = 4, storey = 3;
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < rooms; ++i)
            for (int j = 0; j < rooms; ++j) {
                Vector3 c{(float(i) - rooms / 2 + 0.5f) * room, float(f) * storey, float(j) * room};
                add(c + Vector3{0, -0.05f, 0}, {room, 0.1f, room}, f == 0 ? 0 : 1);
                // Two walls per room with a door gap in each.
                add(c + Vector3{-room / 2, 1.4f, -1.2f}, {0.12f, 2.8f, 1.6f}, 2);
                add(c + Vector3{-room / 2, 1.4f, 1.2f}, {0.12f, 2.8f, 1.6f}, 2);
                add(c + Vector3{-1.2f, 1.4f, -room / 2}, {1.6f, 2.8f, 0.12f}, 2);
                add(c + Vector3{1.2f, 1.4f, -room / 2}, {1.6f, 2.8f, 0.12f}, 2);
            }
    // Furniture until the count is reached: tables, shelves, crates.
    uint32_t seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    while (h.boxes < totalBoxes) {
        int f = int(rnd() * 3), i = int(rnd() * rooms), j = int(rnd() * rooms);
        Vector3 c{(float(i) - rooms / 2 + 0.5f) * room + (rnd() - 0.5f) * 2.6f, float(f) * storey,
                  float(j) * room + (rnd() - 0.5f) * 2.6f};
        Vector3 size{0.3f + rnd() * 0.9f, 0.2f + rnd() * 1.2f, 0.3f + rnd() * 0.9f};
        if (f == 0 && std::fabs(c.x - 2) < 0.9f + size.x / 2) continue;  // keep the hall's line of doorways clear
        add(c + Vector3{0, size.y / 2, 0}, size, 3 + int(rnd() * 3));
    }
    for (int k = 0; k < 8; ++k)
        PointLight(s, {(k % 2 ? 3.2f : 0.8f), 2.5f, 1.0f + float(k) * 3.5f}, 7, 1.2f, {1, 0.85f, 0.6f});
    // In the first room of the hall, looking down its line of doorways.
    h.camera = MainCamera(s, {2, 1.6f, -1.2f}, {4, 3, 0});
    h.camera->farClipPlane = 40;  // as the game sets the player camera
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.06f;
    RenderSettings::fogColor = {0.02f, 0.02f, 0.03f, 1};
    RenderSettings::ambientLight = {0.08f, 0.08f, 0.1f, 1};
    h.camera->backgroundColor = RenderSettings::fogColor;
    return h;
}

}  // namespace hh::fixtures
