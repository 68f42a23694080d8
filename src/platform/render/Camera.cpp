/*
 * Turns a camera's settings and transform into view and projection matrices, and converts points
 * between world, viewport and screen. World points pass through both matrices to the viewport, and
 * ViewportToWorldPoint undoes that by hand, so a change to the projection or the mirroring must be
 * made in both directions. Enabled cameras register with the scene's RenderWorld, which main and
 * allCameras read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"

namespace hh {

HH_REFLECT(Camera) {
    HH_FIELD(fieldOfView);
    HH_FIELD(nearClipPlane);
    HH_FIELD(farClipPlane);
    HH_FIELD(orthographic);
    HH_FIELD(orthographicSize);
    HH_FIELD(depth);
    HH_FIELD(clearFlags);
    HH_FIELD(backgroundColor);
    HH_FIELD(mirror);
    HH_FIELD(cullingMask);
}

namespace {
// Scene content may hold odd values; the maths below must still give finite numbers.
float safeFov(float f) { return std::isfinite(f) ? std::clamp(f, 1.0f, 179.0f) : 60.0f; }
// Near is repaired first because far is judged against it: near 0.3 with far 0.1 gives far 0.31.
void safeClip(float& n, float& f) {
    if (!std::isfinite(n) || n <= 0) n = 0.01f;
    if (!std::isfinite(f) || f <= n) f = n + 0.01f;
}
}  // namespace

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : int(Input::screenSize().x); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : int(Input::screenSize().y); }
// Sizes are raised to at least 1 so that an empty target cannot cause a division by zero.
float Camera::aspect() const { return float(std::max(pixelWidth(), 1)) / float(std::max(pixelHeight(), 1)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The move comes first, then the inverse rotation: for an unrotated camera at z = -10, the
    // world origin lands at view z = 10.
    return Matrix4x4::Rotate(t.rotation().inverse()) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = nearClipPlane, f = farClipPlane;
    safeClip(n, f);
    float size = std::isfinite(orthographicSize) && std::fabs(orthographicSize) > 1e-6f ? orthographicSize : 1e-6f;
    Matrix4x4 p = orthographic ? Matrix4x4::Orthographic(size, aspect(), n, f)
                               : Matrix4x4::Perspective(safeFov(fieldOfView), aspect(), n, f);
    // Multiplied from the left, so it flips clip x after projection: a point at viewport x 0.7
    // reads 0.3.
    if (mirror) p = Matrix4x4::Scale({-1, 1, 1}) * p;
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1};
    float w = clip.w;
    if (std::fabs(w) < 1e-12f) w = w < 0 ? -1e-12f : 1e-12f;
    // Hands back view depth instead of clip depth, since ViewportToWorldPoint expects metres in z.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / float(std::max(pixelWidth(), 1)), s.y / float(std::max(pixelHeight(), 1)), s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Back from viewport to view space at depth v.z, then to the world.
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    if (mirror) nx = -nx;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
    } else {
        float t = std::tan(safeFov(fieldOfView) * kDeg2Rad * 0.5f);
        // At 60 degrees the half height is tan(30) times the depth, so viewport y = 1 at 10 m lies
        // about 5.77 m up.
        view = {nx * t * aspect() * v.z, ny * t * v.z, v.z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    float n = nearClipPlane, f = farClipPlane;
    safeClip(n, f);
    Vector3 a = ViewportToWorldPoint({v.x, v.y, n});
    // Orthographic rays all run parallel, while perspective rays fan out from the camera. safeClip
    // keeps n above zero, so the difference has a length to normalise.
    Vector3 dir = orthographic ? transform().forward() : (a - transform().position()).normalized();
    return {a, dir};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Camera* Camera::main() {
    RenderWorld* w = RenderWorld::Of(ActiveScene());
    if (!w) return nullptr;
    for (Camera* c : w->cameras.items)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderWorld* w = RenderWorld::Of(ActiveScene());
    // The list is returned as a copy, so cameras may be enabled or disabled while a caller walks
    // it.
    return w ? w->cameras.items : std::vector<Camera*>{};
}

void Camera::OnEnable() { scene().system<RenderWorld>().cameras.add(this); }
void Camera::OnDisable() { scene().system<RenderWorld>().cameras.remove(this); }

}  // namespace hh
