// Whether two answers to one ray agree: the exact ray-box test against Bullet's general ray
// test. Bullet's test closes in on a face until it is near enough, and stops up to some
// millimetres short of it (on a turned box 6 mm were seen), and it rounds a box's edges and
// corners by the box's margin (up to 4 cm); the exact test meets the sharp box. So: the same
// collider at the same distance give or take a centimetre square to the face (or, where two
// faces touch, either collider at that distance), and near an edge, within the margin, either
// may differ. Bullet also misses a box that a ray starts within a centimetre or two of.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace hh::test {

constexpr float kBoxEdgeRounding = 0.04f;  // the largest margin a box collider gets [m]

/// True when `point` lies near an edge of the box (near two of its faces at once), within the
/// band where Bullet rounds it: its margin, 4 cm or a quarter of its thinnest half, and a half more.
inline bool NearABoxEdge(const Collider* c, const Vector3& point) {
    const auto* box = dynamic_cast<const BoxCollider*>(c);
    if (!box) return false;
    const Transform& t = box->transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 half = Vector3::Scale(box->size(), {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    const float band = 1.5f * std::min(kBoxEdgeRounding, 0.25f * std::min({half.x, half.y, half.z}));
    const Vector3 local = t.rotation().inverse() * (point - t.TransformPoint(box->center()));
    const float d[3] = {half.x - std::fabs(local.x), half.y - std::fabs(local.y), half.z - std::fabs(local.z)};
    int near = 0;
    for (float x : d) near += x < band;
    return near >= 2;
}

/// "" when the two answers agree; otherwise what differs.
inline std::string Disagreement(const Vector3& dir, bool exactHit, const RaycastHit& exact, bool generalHit,
                                const RaycastHit& general) {
    const bool exactAtEdge = exactHit && NearABoxEdge(exact.collider(), exact.point);
    const bool generalAtEdge = generalHit && NearABoxEdge(general.collider(), general.point);
    if (exactHit != generalHit) {
        if (exactAtEdge || generalAtEdge) return "";
        return exactHit ? "a hit where Bullet sees none" : "a miss where Bullet hits";
    }
    if (!exactHit) return "";
    const float slant = std::max(std::fabs(Vector3::Dot(exact.normal, dir.normalized())), 0.05f);
    const float tol = (exactAtEdge || generalAtEdge ? kBoxEdgeRounding * 2 : 1e-2f) / slant;
    // Two colliders whose faces touch (a floor and the zone above it, a piano against a wall)
    // are hit at one distance: either is the nearest.
    if (exact.collider() != general.collider()) {
        if (exactAtEdge || generalAtEdge || std::fabs(exact.distance - general.distance) <= tol) return "";
        // Bullet misses a box the ray starts a centimetre or two from, and finds what lies beyond.
        if (exact.distance < 0.02f / slant && general.distance > exact.distance) return "";
        return "another collider";
    }
    if (std::fabs(exact.distance - general.distance) > tol)
        return "distance " + std::to_string(exact.distance) + " against " + std::to_string(general.distance);
    // Stopped short of the face, Bullet gives the way to the nearest feature instead of its normal.
    const bool bulletOnTheFace = std::fabs(exact.distance - general.distance) * slant < 2e-3f;
    if (!exactAtEdge && !generalAtEdge && bulletOnTheFace && Vector3::Dot(exact.normal, general.normal) < 0.9f)
        return "another face";
    if (Vector3::Dot(exact.normal, dir) >= 0) return "a normal that does not face the ray";
    return "";
}

}  // namespace hh::test
