// Camera maths, headless: where world points land in the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace hh {
namespace {

// Places a camera in a small scene and checks, with numbers worked out by hand, how it maps world
// points to the viewport and screen and back. Viewport x and y run from 0 to 1, left to right and
// bottom to top, and z is the depth along the camera's forward. Each test gets a new engine and
// scene and a 1280x720 screen, which sets the aspect until a render target replaces it.
class CameraProjection : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        auto scene = std::make_unique<Scene>("CameraFixture");
        GameObject* o = scene->CreateObject("Main Camera");
        o->setTag("MainCamera");
        cam = o->AddComponent<Camera>();
        // The scene is handed over by pointer, so cam still points at the same camera and stays
        // valid while the engine holds that scene.
        engine.SetActiveScene(std::move(scene));
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraProjection, a_point_straight_ahead_lands_in_the_middle_at_its_depth) {
    struct Case {
        Vector3 camPos, camEuler, point;
        float depth;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 7}, 7},
        {{3, 1, -2}, {0, 90, 0}, {13, 1, -2}, 10},        // turned right
        {{0, 5, 0}, {90, 0, 0}, {0, -15, 0}, 20},         // looking down
        {{1, 2, 3}, {-30, 200, 10}, {0, 0, 0}, 0},        // filled in below
    };
    for (const auto& c : cases) {
        cam->transform().setPosition(c.camPos);
        cam->transform().setEulerAngles(c.camEuler);
        // A depth of 0 marks the row with a tilted camera: its point is put 4.5 units along the
        // camera's own forward.
        Vector3 p = c.depth > 0 ? c.point : c.camPos + cam->transform().forward() * 4.5f;
        float d = c.depth > 0 ? c.depth : 4.5f;
        Vector3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(v.x, 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, 0.5f, 1e-4f);
        EXPECT_NEAR(v.z, d, 1e-3f);
    }
}

TEST_F(CameraProjection, a_point_behind_the_camera_has_negative_depth) {
    cam->transform().setPosition({2, 0, 0});
    EXPECT_LT(cam->WorldToViewportPoint({2, 0, -3}).z, 0);
    EXPECT_LT(cam->WorldToViewportPoint({2.5f, 1, -0.1f}).z, 0);
    EXPECT_GT(cam->WorldToViewportPoint({2, 0, 0.1f}).z, 0);
}

TEST_F(CameraProjection, points_on_the_edges_of_the_view_land_on_0_and_1) {
    cam->fieldOfView = 60;
    const float d = 10;
    // Half of the 60 degree vertical angle reaches 5.77 units up at depth 10; the 16:9 screen
    // widens that to 10.26 sideways.
    const float halfH = std::tan(30 * kDeg2Rad) * d;
    const float halfW = halfH * 1280.0f / 720.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint({halfW, 0, d}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({-halfW, 0, d}).x, 0.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, halfH, d}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, -halfH, d}).y, 0.0f, 1e-5f);
    // A square render target has its own aspect.
    cam->targetTexture = std::make_shared<RenderTexture>(128, 128);
    // With an aspect of 1 the right edge moves in from 10.26 to 5.77, as far out as the top edge.
    EXPECT_NEAR(cam->WorldToViewportPoint({halfH, 0, d}).x, 1.0f, 1e-5f);
}

TEST_F(CameraProjection, orthographic_size_is_half_the_view_height) {
    cam->orthographic = true;
    cam->orthographicSize = 35;
    cam->targetTexture = std::make_shared<RenderTexture>(256, 256);
    cam->transform().setPosition({0, 50, 0});
    cam->transform().setEulerAngles({90, 0, 0});  // a minimap looking down, north up
    // 35 units right and 35 up from the axis equal the half height, so the point lands in the top
    // right corner; its depth is the 50 unit drop.
    Vector3 v = cam->WorldToViewportPoint({35, 0, 35});
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 50.0f, 1e-4f);
}

TEST_F(CameraProjection, mirror_mode_swaps_left_and_right) {
    Vector3 right{3, 0, 10};
    float plain = cam->WorldToViewportPoint(right).x;
    cam->mirror = true;
    EXPECT_GT(plain, 0.5f);
    EXPECT_NEAR(cam->WorldToViewportPoint(right).x, 1.0f - plain, 1e-5f);
}

TEST_F(CameraProjection, screen_points_and_rays_invert_the_projection) {
    cam->transform().setPosition({1, 2, 3});
    cam->transform().setEulerAngles({10, 40, 0});
    Vector3 world{4, 3, 12};
    Vector3 s = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(s.x / 1280.0f, cam->WorldToViewportPoint(world).x, 1e-5f);
    Ray r = cam->ScreenPointToRay(s);
    Vector3 toPoint = (world - r.origin).normalized();
    EXPECT_NEAR(Vector3::Dot(toPoint, r.direction), 1.0f, 1e-5f);
    // s.z still carries the depth from WorldToScreenPoint, which picks the one point along the
    // ray.
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(Vector3::Distance(back, world), 0.0f, 1e-3f);
    // Straight through the centre goes along the camera's forward.
    Ray c = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(Vector3::Dot(c.direction, cam->transform().forward()), 1.0f, 1e-5f);
}

TEST_F(CameraProjection, odd_settings_still_give_finite_numbers) {
    cam->nearClipPlane = 0;
    cam->farClipPlane = -5;
    cam->fieldOfView = 0;
    Vector3 v = cam->WorldToViewportPoint({1, 1, 5});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // The camera's own position has depth 0, where a perspective divide would break down; z is
    // left unchecked here.
    Vector3 on = cam->WorldToViewportPoint(cam->transform().position());
    EXPECT_TRUE(std::isfinite(on.x) && std::isfinite(on.y));
}

TEST_F(CameraProjection, the_main_camera_is_the_first_enabled_one_tagged_for_it) {
    EXPECT_EQ(Camera::main(), cam);
    GameObject* other = ActiveScene()->CreateObject("Second");
    other->setTag("MainCamera");
    Camera* second = other->AddComponent<Camera>();
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // This camera component stays enabled, but its inactive object must take it out of main() and
    // allCameras() too.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace hh
