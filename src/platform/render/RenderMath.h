// Matrices, rays and bounds for the renderer and the camera maths.
//
// Matrices are 4x4, column-major (as OpenGL reads them), acting on column
// vectors. World and view space are both left-handed with +Y up and +Z
// forward: a camera looks down its +Z, so no axis flip is needed between the
// two; only the projection maps view depth onto OpenGL's -1..1 clip range.
#pragma once

#include "platform/core/Math.h"

namespace hh {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    /// Perspective projection of a left-handed view (+Z forward) into GL clip space.
    /// `fovY` in degrees; depth `nearZ`..`farZ` in metres maps to -1..1.
    static Matrix4x4 Perspective(float fovY, float aspect, float nearZ, float farZ);
    /// Orthographic projection; `size` is half the view height in metres.
    static Matrix4x4 Orthographic(float size, float aspect, float nearZ, float farZ);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    /// Point transform with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine point transform (no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    /// The box that holds this one after the transform `m`.
    Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace hh
