// A box that carves a hole in the navigation mesh while `carving` is on, so
// agents walk around it (a door, a dropped wardrobe). Without carving it
// changes nothing. It turns with its object about the vertical only.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class NavMeshWorld;

class NavMeshObstacle : public Component {
    HH_COMPONENT(NavMeshObstacle)
public:
    NavMeshObstacle();
    NavMeshObstacle(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    /// Centre in the object's local space. [Units: m]
    Vector3 center;
    /// Full size in the object's local space. [Units: m] [Limit: > 0]
    Vector3 size = Vector3::one();
    /// Carving on: agents route around it.
    bool carving = false;
    /// Moving less than this does not carve again. [Units: m] [Limit: >= 0]
    float carvingMoveThreshold = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;

    // Runtime state: never copied.
    NavMeshWorld* world_ = nullptr;
    uint32_t ref_ = 0;  // the tile cache's obstacle, 0 when none
    Vector3 carvedAt_;
    float carvedYaw_ = 0;
    bool badReported_ = false;
};

}  // namespace hh
