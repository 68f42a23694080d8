/*
 * Registers the box with the scene's NavMeshWorld while enabled; the world does the carving and
 * keeps its state here.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshWorld.h"

namespace hh {

HH_REFLECT(NavMeshObstacle) {
    HH_FIELD(center);
    HH_FIELD(size);
    HH_FIELD(carving);
    HH_FIELD(carvingMoveThreshold);
}

NavMeshObstacle::NavMeshObstacle() = default;

// Leaves world_ and ref_ at their defaults: a copied ref_ would let two obstacles claim one carve.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& o)
    : Component(o), center(o.center), size(o.size), carving(o.carving), carvingMoveThreshold(o.carvingMoveThreshold) {}

NavMeshObstacle::~NavMeshObstacle() {
    if (world_) world_->RemoveObstacle(*this);
}

void NavMeshObstacle::OnEnable() { scene().system<NavMeshWorld>().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    if (world_) world_->RemoveObstacle(*this);
}

}  // namespace hh
