// A walker on the navigation mesh: give it a destination and it walks there
// through the crowd, around other agents and carved obstacles, and moves its
// object along.
//
// It stops within `stoppingDistance` of its destination, braking on the way
// in. Arrived, held at speed 0, stopped, or disabled, and once at rest, its
// velocity is exactly zero: the game's rules test "stopped" as a squared
// speed below 1e-10.
//
// Disabled, it keeps its position and leaves the crowd (and forgets its
// path); enabled again, it joins the mesh where it stands. Moving its
// transform by hand puts it there on the mesh (as Warp does).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

struct dtCrowdAgentParams;

namespace hh {

class NavMeshWorld;

class NavMeshAgent : public Component {
    HH_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    /// Top speed. [Units: m/s] [Limit: >= 0]
    float speed = 3.5f;
    /// How fast it speeds up and brakes. [Units: m/s^2] [Limit: > 0]
    float acceleration = 8.0f;
    /// How fast it turns to face where it walks. [Units: degrees/s] [Limit: >= 0]
    float angularSpeed = 120.0f;
    /// It stops this far from its destination. [Units: m] [Limit: >= 0]
    float stoppingDistance = 0.0f;
    /// Slows down before the destination rather than stopping dead.
    bool autoBraking = true;
    /// [Units: m] [Limit: > 0]
    float radius = 0.5f;
    /// [Units: m] [Limit: > 0]
    float height = 2.0f;
    /// Height of the object's origin above the mesh. [Units: m]
    float baseOffset = 0.0f;
    /// Whether it moves and turns its object.
    bool updatePosition = true;
    bool updateRotation = true;

    /// Walks to the nearest point on the mesh to `target`. Setting the same destination again
    /// costs next to nothing. False (and it stands) when no mesh is near `target`.
    bool SetDestination(const Vector3& target);
    /// Where it was last sent (on the mesh).
    Vector3 destination() const { return destination_; }
    void ResetPath();

    /// While stopped it keeps its path but does not walk it.
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool on) { isStopped_ = on; }

    /// Current velocity; exactly zero once it rests. [Units: m/s]
    Vector3 velocity() const;
    /// The velocity it wants before it meets others and its acceleration. [Units: m/s]
    Vector3 desiredVelocity() const;
    /// The next corner of its path it walks to (its own position when it has none).
    Vector3 steeringTarget() const;
    /// Along its path to the destination; infinite while unknown. [Units: m]
    float remainingDistance() const;
    bool hasPath() const;
    /// A path has been asked for and is still being found.
    bool pathPending() const;
    /// It stands on the mesh, in the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    /// Puts it at `position` (on the nearest mesh point) at once, path forgotten.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;

    /// The crowd's parameters for the agent now (its top speed held down while it brakes or stops).
    void fillParams(dtCrowdAgentParams& p);
    void pushParams();
    void afterStep(float dt);
    void beforeStep();
    float effectiveSpeed() const;
    float pathLeft() const;
    bool requestTarget();

    Vector3 destination_;
    bool isStopped_ = false;

    // Runtime state: never copied.
    NavMeshWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    bool wantsPath_ = false;     // a destination is set and not yet reached
    bool arrived_ = false;
    bool destinationDirty_ = false;
    uint64_t syncedVersion_ = ~uint64_t(0);
    bool onlyTurned() const;
    Vector3 requested_;          // the destination as asked, before it was put on the mesh
    float applied_[4] = {-1, -1, -1, -1};  // speed, acceleration, radius, height given to the crowd
    bool badReported_ = false;
};

}  // namespace hh
