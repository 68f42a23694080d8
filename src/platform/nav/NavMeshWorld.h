// The navigation of one scene: its mesh, the crowd its agents walk in, and the
// obstacles that carve the mesh.
//
// Each fixed step, before the physics step: obstacles switched or moved are
// carved (or filled again), agents moved by their transforms are put where
// they were moved, the crowd steps, and every agent's object is moved to its
// agent. An agent that has arrived, is held at speed 0 or is stopped, and has
// come to rest, has a velocity of exactly zero.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace hh {

class NavMeshAgent;
class NavMeshObstacle;

namespace nav_detail {
struct MeshData;
}

class NavMeshWorld : public SceneSystem {
public:
    /// Agents one scene may hold at once.
    static constexpr int kMaxAgents = 128;

    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    void OnFixedStep(float dt) override;
    /// Before physics, so triggers see where agents walked this step.
    int order() const override { return -10; }

    /// Builds (or loads from the cache) the mesh of the scene's walkable geometry. Returns false,
    /// with a message, when there is nothing walkable or the settings are unusable; a mesh
    /// built before is kept then.
    bool Build(const NavMeshBuildSettings& settings = {});
    bool hasMesh() const { return mesh_ != nullptr; }
    /// True when the last Build came from the cache.
    bool loadedFromCache() const { return fromCache_; }
    int polygonCount() const;
    /// Drops the mesh; agents stand where they are until there is a new one.
    void Clear();

    bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance) const;
    /// Carving requests still waiting to be applied.
    bool carvingPending() const { return carvingPending_; }

    // ---- for the nav components ----
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    void AddObstacle(NavMeshObstacle& o);
    void RemoveObstacle(NavMeshObstacle& o);
    dtCrowd* crowd() { return crowd_; }
    nav_detail::MeshData* mesh() { return mesh_.get(); }
    /// Puts the agent into the crowd where it stands; false when no mesh is near.
    bool Place(NavMeshAgent& a);
    void Unplace(NavMeshAgent& a);

private:
    void resetCrowd();
    void updateObstacles(float dt);

    Scene& scene_;
    std::unique_ptr<nav_detail::MeshData> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<uint32_t> staleObstacles_;  // carves whose removal the tile cache could not take yet
    bool fromCache_ = false;
    bool carvingPending_ = false;
    bool crowdFullReported_ = false;
};

}  // namespace hh
