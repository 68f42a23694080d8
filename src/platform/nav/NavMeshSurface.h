// Builds the scene's navigation mesh when it starts (or loads it from the cache).
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

namespace hh {

class NavMeshSurface : public Component {
    HH_COMPONENT(NavMeshSurface)
public:
    /// Walkable layers and agent sizes; see NavMeshBuildSettings for units and limits.
    int layerMask = NavMeshBuildSettings{}.layerMask;
    float agentRadius = NavMeshBuildSettings{}.agentRadius;
    float agentHeight = NavMeshBuildSettings{}.agentHeight;
    float agentMaxClimb = NavMeshBuildSettings{}.agentMaxClimb;
    float agentMaxSlope = NavMeshBuildSettings{}.agentMaxSlope;
    float cellSize = NavMeshBuildSettings{}.cellSize;
    float cellHeight = NavMeshBuildSettings{}.cellHeight;
    int tileSize = NavMeshBuildSettings{}.tileSize;
    bool useCache = true;

    NavMeshBuildSettings settings() const;
    /// Builds now; false (with a message) when nothing could be built.
    bool BuildNavMesh();
    void Start() override;
};

}  // namespace hh
