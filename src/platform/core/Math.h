// Small vector and rotation maths for the engine and the game.
//
// Coordinates are left-handed with +Y up and +Z forward, as a level designer
// reads them: a rotation of +90 degrees about Y turns forward (0,0,1) into
// right (1,0,0). Euler angles are in degrees and applied Z, then X, then Y.
// Distances are in metres, times in seconds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hh {

// The standard trigonometric functions work in radians while this API takes and returns degrees,
// so values cross over through these factors: 90 * kDeg2Rad is about 1.5708.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of components with no tolerance, so two results that differ only by
    // rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Index 0 gives x and 1 gives y; any other index, negative ones included, gives z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Saves the square root when only an ordering is needed; compare it with a squared distance,
    // for example 25 for a radius of 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // A vector of length 1e-5 or less gives the zero vector instead of a division by almost
        // nothing, so the result is not certain to have length 1. (3,0,4) has m = 5 and becomes
        // (0.6,0,0.8).
        return m > 1e-5f ? *this / m : Vector3{};
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        // The order of the arguments sets the sign: up x forward gives right (1,0,0), and swapping
        // them gives left.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Values of t outside 0 to 1 extrapolate: from 0 to 10 with t = 1.5 gives 15, where Lerp would
    // stop at 10.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    /// Moves `current` toward `target` by at most `maxDelta` metres, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target itself makes arrival exact, free of rounding. The second test
        // matters for a negative maxDelta, which the first never catches: it prevents dividing by
        // a length near zero. With 10 m to go and maxDelta 3 the step is 3 m; with 1 m left the
        // target is returned.
        if (m <= maxDelta || m < 1e-9f) return target;
        return current + d / m * maxDelta;
    }
    /// Unsigned angle between two directions, in degrees (0 to 180).
    static float Angle(const Vector3& a, const Vector3& b) {
        float den = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // A direction of zero length has no angle, so the answer is 0 rather than a division by
        // zero.
        if (den < 1e-15f) return 0;
        // Rounding can push the quotient of parallel vectors slightly past 1, where acos would
        // return NaN; the clamp prevents that.
        return std::acos(std::clamp(Dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
        float s = n.sqrMagnitude();
        if (s < 1e-15f) return v;
        // Dividing by the squared length lets n have any length. For v = (1,2,3) and n = (0,2,0),
        // Dot is 4 and s is 4, so n is subtracted once, leaving (1,0,3).
        return v - n * (Dot(v, n) / s);
    }
};
inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

/// Colour with channels from 0 to 1.
struct Color {
    // Alpha starts at 1, so a colour built from three channels is opaque.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        // Only t is limited; channels outside 0 to 1 in the inputs are blended as they are. Alpha
        // blends like the rest, so halfway from clear to white is 0.5 in all four channels.
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

struct Quaternion {
    // The default is the identity rotation, which needs w = 1.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, not rotations: q and -q turn a vector the same way yet are unequal
    // here. Angle treats them as the same.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // The right-hand factor acts first: (a * b) * v equals a * (b * v), so swapping the factors
    // generally changes the result.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
        Vector3 u{x, y, z};
        // The formula holds for unit quaternions only. For 90 degrees about Y, u = (0,0.707,0) and
        // w = 0.707; forward gives t = (1.414,0,0), then (0,0,1) + (1,0,0) + (0,0,-1) = (1,0,0),
        // which is right.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    Quaternion inverse() const {
        // This is the squared length, so dividing the conjugate by it gives a true inverse even
        // when the quaternion is not unit length.
        float n = x * x + y * y + z * z + w * w;
        if (n < 1e-20f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quaternion normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-20f) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

    /// Rotation of `degrees` about `axis` (which need not be unit length).
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 a = axis.normalized();
        // Half the angle is stored because rotating a vector applies the quaternion twice over.
        // With a zero axis the vector part is zero, and the result leaves vectors unturned.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// Rotation from Euler angles in degrees: Z first, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    /// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle between two rotations in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // Normalizing keeps length out of the result, fabs makes q and -q count as one rotation,
        // and min keeps acos within its domain.
        float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
        // acos is imprecise near 1, so rotations less than about 0.16 degrees apart report exactly
        // 0.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` toward `to` by at most `maxDegrees`.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        float angle = Angle(from, to);
        // Besides avoiding a division by zero, this snaps to the goal once Angle reports 0, so
        // repeated calls do finish.
        if (angle < 1e-6f) return to;
        // The fraction of the remaining arc to cover: with 90 degrees left and a limit of 30, t is
        // 1/3. The cap at 1 prevents overshooting.
        return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
    }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target when it is within reach: from 10 toward 7 by 2 gives 8, and the
    // next call gives 7.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
    // is enough. From 350 to 10 it yields -340, which becomes 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so it scales with the values: about
    // 0.001 at 1000. The tiny floor lets 0 equal 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-30f * 8);
}
}  // namespace Mathf

}  // namespace hh
