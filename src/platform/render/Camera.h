// Cameras: what the renderer draws from, and the projection maths the game
// uses for sight tests and for placing interface over the world. All of it
// works headless.
//
// A camera looks down its transform's +Z with +Y up. The viewport runs 0..1
// from the left/bottom edge to the right/top edge of the view; screen points
// are pixels from the bottom-left corner of the camera's target (its render
// texture, or the screen as Input::screenSize() reports it).
//
// Mirror mode flips the image left to right: the projection is negated in X
// (so WorldToViewportPoint of a point on the right reads x < 0.5) and the
// renderer swaps face culling so surfaces stay solid.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderMath.h"
#include "platform/render/Texture.h"

namespace hh {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    HH_COMPONENT(Camera)
public:
    /// Vertical field of view. [Units: degrees] [Limit: 1 to 179]
    float fieldOfView = 60;
    /// [Units: m] [Limit: > 0, nearClipPlane < farClipPlane]
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    /// Half the view height when orthographic. [Units: m]
    float orthographicSize = 5;
    /// Draw order among cameras with the same target: lower first.
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Left-right mirrored image (see above).
    bool mirror = false;
    /// Bit per object layer (0-31) this camera draws.
    int cullingMask = -1;
    /// Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Width over height of the target.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// World to view space (left-handed, +Z forward), scale ignored.
    Matrix4x4 worldToCameraMatrix() const;
    /// View to GL clip space, mirror included.
    Matrix4x4 projectionMatrix() const;

    /// x, y: 0..1 across the view; z: distance in front of the camera along
    /// its forward axis (negative behind it). [Units: z in m]
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// x, y in pixels of the target; z as above.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at viewport (x, y) and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// A ray from the near plane through the viewport point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// The first enabled camera tagged "MainCamera" in the active scene, or null.
    static Camera* main();
    /// Every enabled camera of the active scene.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
