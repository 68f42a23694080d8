// Conversions and markers shared by the physics files; not for the game.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace hh::physics_detail {

/// User index of a collision object whose shape is a rigid body's compound.
constexpr int kCompoundBody = 1;
/// User index of the tiny shape that stands in for a rigid body with no solid collider.
constexpr int kPlaceholderShape = 7;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 toHh(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion toHh(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

inline bool finite(const Vector3& v) { return v.isFinite(); }
inline bool finite(float f) { return std::isfinite(f); }
inline bool finiteTransform(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// Both appended piece by piece: GCC 12 warns falsely about "x" + std::string at -O3.
inline std::string describe(const GameObject& o) {
    std::string s = "\"";
    s += o.path();
    s += '"';
    return s;
}
inline std::string str(const Vector3& v) {
    std::string s = "(";
    s += std::to_string(v.x);
    s += ", ";
    s += std::to_string(v.y);
    s += ", ";
    s += std::to_string(v.z);
    s += ")";
    return s;
}

}  // namespace hh::physics_detail
