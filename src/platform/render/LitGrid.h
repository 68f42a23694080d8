// The grids that matte boxes (walls, floors, ceilings, most furniture: nearly
// all the house) are lit per vertex from. A lamp's light over a face changes
// fast only near the lamp's foot on it (the point of the face nearest the
// lamp) and ever more slowly away from it, so the cells are small there and
// grow with the distance from it: a ceiling takes a few hundred triangles, not
// thousands, for the same smoothness. Internal to the renderer.
#pragma once

#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderMath.h"

namespace hh {

/// A lamp that reaches a box: where it is, how near it comes to the box (0 inside
/// it) and one over its range squared (its light ends at that range).
struct GridLamp {
    Vector3 position;
    float distance = 0;
    float invRange2 = 0;
};

/// The mesh to draw the unit box placed by `localToWorld` with, seen from `eye`, so
/// that its corners follow the light of `lamps`. Only the faces the eye sees are cut,
/// and none when every lamp stands behind all of those (then a face's light is the
/// same all over it and the box's own corners light it exactly).
std::shared_ptr<const Mesh> LitGrid(const Matrix4x4& localToWorld, std::span<const GridLamp> lamps, const Vector3& eye);

}  // namespace hh
