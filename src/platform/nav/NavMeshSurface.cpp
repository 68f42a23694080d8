/*
 * Gathers the component's fields into a NavMeshBuildSettings and has the scene's NavMeshWorld
 * build from them, at Start or on request.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshWorld.h"

namespace hh {

HH_REFLECT(NavMeshSurface) {
    HH_FIELD(layerMask);
    HH_FIELD(agentRadius);
    HH_FIELD(agentHeight);
    HH_FIELD(agentMaxClimb);
    HH_FIELD(agentMaxSlope);
    HH_FIELD(cellSize);
    HH_FIELD(cellHeight);
    HH_FIELD(tileSize);
    HH_FIELD(useCache);
    HH_OP(BuildNavMesh);
}

// A setting missing from this copy would build at its default, whatever the field says.
NavMeshBuildSettings NavMeshSurface::settings() const {
    NavMeshBuildSettings s;
    s.layerMask = layerMask;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.tileSize = tileSize;
    s.useCache = useCache;
    return s;
}

bool NavMeshSurface::BuildNavMesh() { return scene().system<NavMeshWorld>().Build(settings()); }

// The result is dropped here; Build logs its own failures.
void NavMeshSurface::Start() { BuildNavMesh(); }

}  // namespace hh
