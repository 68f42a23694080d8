// Small helpers shared by the menu and end sets: boxes and shapes with a
// material colour, points, and a simple house front. Kept out of the house
// builder, which works from its layout data.
#pragma once

#include <string>

#include "platform/core/Core.h"

namespace hh::content::sets {

enum class Shape { Box, Cylinder, Sphere, Capsule };

/// A solid shape with a plain colour. [Units: m]
GameObject* Piece(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& size,
                  const Color& color, Shape shape = Shape::Box, bool solid = true);
/// An empty object at a pose.
GameObject* Point(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, float yaw = 0);
/// A hunter's stand-in figure: body, head and a child with the given name (the model).
GameObject* Figure(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Color& color,
                   const std::string& model);
/// The house seen from outside: walls, roof, windows with light, the front door. Centre of the front at `at`.
GameObject* HouseFront(Scene& s, GameObject* parent, const Vector3& at);
/// A camera object (with a Camera component) at a pose.
GameObject* CameraAt(Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& euler);
/// Night light: the moon, dim ambient light, fog and a dark sky.
void NightLook(Scene& s, float fogDensity);

}  // namespace hh::content::sets
