/*
 * Ties a game object to an agent in the Detour crowd of its scene's NavMeshWorld. SetDestination
 * records the wish and requests a path, or leaves it marked dirty until the agent has a place in
 * the crowd. Around each crowd update, beforeStep carries hand-made moves, waiting destinations
 * and changed parameters into the crowd, and afterStep detects arrival and writes position and
 * heading back to the transform. The transform's version number tells the agent's own writes from
 * those of others, so every write made here must be followed by a new syncedVersion_.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"

namespace hh {

HH_REFLECT(NavMeshAgent) {
    HH_FIELD(speed);
    HH_FIELD(acceleration);
    HH_FIELD(angularSpeed);
    HH_FIELD(stoppingDistance);
    HH_FIELD(autoBraking);
    HH_FIELD(radius);
    HH_FIELD(height);
    HH_FIELD(baseOffset);
    HH_FIELD(updatePosition);
    HH_FIELD(updateRotation);
    r.field("isStopped", &NavMeshAgent::isStopped_);
    r.property("destination", &NavMeshAgent::destination, &NavMeshAgent::SetDestination);
    r.property("velocity", &NavMeshAgent::velocity);
    r.property("desiredVelocity", &NavMeshAgent::desiredVelocity);
    r.property("remainingDistance", &NavMeshAgent::remainingDistance);
    r.property("isOnNavMesh", &NavMeshAgent::isOnNavMesh);
    HH_OP(SetDestination);
    HH_OP(ResetPath);
    HH_OP(Warp);
}

namespace {
// Closer than this to where it was sent, it has arrived. [m]
constexpr float kArrived = 0.05f;
// Below this speed an agent that should rest is at rest. [m/s]
constexpr float kRestSpeed = 1e-3f;

float clean(float v, float lo, float fallback) { return std::isfinite(v) ? std::max(v, lo) : fallback; }

Vector3 toV(const float* p) { return {p[0], p[1], p[2]}; }
}  // namespace

NavMeshAgent::NavMeshAgent() = default;

// Copies the settings only. The world, the crowd index and the destination belong to the original;
// a copy sharing them would steer, and on destruction remove, the other's agent.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      autoBraking(o.autoBraking),
      radius(o.radius),
      height(o.height),
      baseOffset(o.baseOffset),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      isStopped_(o.isStopped_) {}

NavMeshAgent::~NavMeshAgent() {
    // Covers an agent destroyed while still registered, so the world is not left with a dead one.
    if (world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() { scene().system<NavMeshWorld>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (world_) world_->RemoveAgent(*this);
    // A disabled agent forgets where it was going; enabled again it stands until sent.
    wantsPath_ = false;
    arrived_ = false;
    destinationDirty_ = false;
}

// ---- parameters -------------------------------------------------------------------------

float NavMeshAgent::effectiveSpeed() const {
    const float top = clean(speed, 0, 0);
    if (isStopped_ || arrived_ || !wantsPath_ || top <= 0) return 0;
    // Without a crowd index there is no path to measure, and pathLeft would have no agent to read.
    if (!autoBraking || crowdIndex_ < 0) return top;
    // Brake so as to come to rest at the stopping distance.
    const float left = pathLeft() - std::max(0.0f, clean(stoppingDistance, 0, 0));
    // The top speed from which acceleration a stops within distance d is sqrt(2ad): with a = 8, 1
    // m left allows 4 m/s and 0.25 m allows 2 m/s. The floor of kArrived keeps about 0.9 m/s at
    // the very end; without it the speed would fall towards zero before the arrival test could
    // pass.
    const float a = clean(acceleration, 0.01f, 8.0f);
    const float brake = std::sqrt(2 * a * std::max(left, kArrived));
    return std::min(top, brake);
}

void NavMeshAgent::fillParams(dtCrowdAgentParams& p) {
    // Warns once per agent; the values below are cleaned either way.
    if (!badReported_ && (!std::isfinite(speed) || speed < 0 || !std::isfinite(acceleration) || acceleration <= 0 ||
                          !std::isfinite(radius) || radius <= 0 || !std::isfinite(height) || height <= 0)) {
        Log::Warning("navigation agent of \"" + gameObject().path() +
                     "\" has a negative, zero or non-finite speed, acceleration, radius or height; using safe values");
        badReported_ = true;
    }
    const float r = std::min(clean(radius, 0.05f, 0.5f), 1.0f);
    p = dtCrowdAgentParams{};
    p.radius = r;
    p.height = clean(height, 0.1f, 2.0f);
    p.maxAcceleration = clean(acceleration, 0.01f, 8.0f);
    p.maxSpeed = effectiveSpeed();
    // Both ranges grow with the radius: 0.4 m looks 4.8 m around for neighbours and 12 m ahead for
    // path shortcuts.
    p.collisionQueryRange = r * 12;
    p.pathOptimizationRange = r * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2;
    p.queryFilterType = 0;
    // Remembers what the crowd was given, for pushParams to compare with. The order and the
    // cleaning must match the want array there, or the comparison means nothing.
    applied_[0] = p.maxSpeed;
    applied_[1] = p.maxAcceleration;
    applied_[2] = p.radius;
    applied_[3] = p.height;
}

void NavMeshAgent::pushParams() {
    dtCrowd* crowd = world_->crowd();
    // Stopping, arriving and braking all reach the crowd through effectiveSpeed here, and an agent
    // with nothing changed costs no update.
    const float want[4] = {effectiveSpeed(), clean(acceleration, 0.01f, 8.0f), std::min(clean(radius, 0.05f, 0.5f), 1.0f),
                           clean(height, 0.1f, 2.0f)};
    if (want[0] == applied_[0] && want[1] == applied_[1] && want[2] == applied_[2] && want[3] == applied_[3]) return;
    dtCrowdAgentParams p;
    fillParams(p);
    crowd->updateAgentParameters(crowdIndex_, &p);
}

// ---- destination ------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!target.isFinite()) {
        Log::Error("navigation agent of \"" + gameObject().path() + "\" sent to a non-finite point; it stands");
        return false;
    }
    // The game sends its walkers every physics step: the same point again changes nothing.
    if (wantsPath_ && (target - requested_).sqrMagnitude() < 1e-8f) return true;
    // Keeps the point as asked, not the one snapped to the mesh, so the test above recognises a
    // repeat (within 0.1 mm). An agent that has arrived keeps wantsPath_, so the same point does
    // not set it off again.
    requested_ = target;
    wantsPath_ = true;
    arrived_ = false;
    if (crowdIndex_ < 0) {
        destinationDirty_ = true;  // sent on once it is on a mesh
        return world_ && world_->hasMesh();
    }
    return requestTarget();
}

// Snaps the requested point to the mesh and hands it to the crowd. It needs a valid crowd index
// and a built mesh.
bool NavMeshAgent::requestTarget() {
    destinationDirty_ = false;
    dtCrowd* crowd = world_->crowd();
    dtNavMeshQuery* query = world_->mesh()->query;
    const float pos[3] = {requested_.x, requested_.y, requested_.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Near first (the point is usually on a floor), then a wide search for points off the mesh.
    const float nearExt[3] = {2, 4, 2}, farExt[3] = {25, 50, 25};
    query->findNearestPoly(pos, nearExt, crowd->getFilter(0), &ref, nearest);
    if (!ref) query->findNearestPoly(pos, farExt, crowd->getFilter(0), &ref, nearest);
    if (!ref || !crowd->requestMoveTarget(crowdIndex_, ref, nearest)) {
        // On failure an older path is dropped too, so the agent stands instead of walking on to
        // its previous target.
        crowd->resetMoveTarget(crowdIndex_);
        wantsPath_ = false;
        return false;
    }
    destination_ = toV(nearest);
    return true;
}

void NavMeshAgent::ResetPath() {
    wantsPath_ = false;
    arrived_ = false;
    destinationDirty_ = false;
    if (crowdIndex_ >= 0) world_->crowd()->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!position.isFinite()) {
        Log::Error("navigation agent of \"" + gameObject().path() + "\" warped to a non-finite point; it stays");
        return false;
    }
    // The transform sits baseOffset above the feet. It is set before Place, which is handed the
    // agent but no point. If placing fails, the transform has still moved and the path is gone.
    transform().setPosition(position + Vector3::up() * baseOffset);
    ResetPath();
    if (!world_) return false;
    if (!world_->Place(*this)) return false;
    // Show where on the mesh it landed.
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    if (updatePosition) transform().setPosition(toV(ag->npos) + Vector3::up() * baseOffset);
    // Otherwise the next beforeStep would take this write for a move by hand and place the agent
    // again.
    syncedVersion_ = transform().version();
    return true;
}

// ---- state ------------------------------------------------------------------------------

Vector3 NavMeshAgent::velocity() const {
    if (crowdIndex_ < 0 || !world_ || !world_->crowd()) return {};
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return {};
    return toV(ag->vel);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (crowdIndex_ < 0 || !world_ || !world_->crowd()) return {};
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    // An agent held at speed 0 reports zero here, whatever the crowd still has stored.
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || effectiveSpeed() == 0) return {};
    return toV(ag->dvel);
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (crowdIndex_ < 0 || !world_ || !world_->crowd()) return transform().position();
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    // Without a corner to head for, its own position is the target, so the direction to it is
    // zero.
    if (!hasPath() || ag->ncorners == 0) return toV(ag->npos);
    return toV(ag->cornerVerts);
}

// Adds up the legs from the agent through the corners the crowd has worked out. The caller makes
// sure that crowdIndex_ is valid.
float NavMeshAgent::pathLeft() const {
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    const float* p = ag->npos;
    float d = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(p, &ag->cornerVerts[i * 3]);
        p = &ag->cornerVerts[i * 3];
    }
    // The crowd knows only the next few corners. If the last one is not the end of the path, the
    // rest is taken as a straight line, so the sum can be too short: legs of 3 m and 4 m with the
    // target 5 m beyond give 12 m, even if the way bends later.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist(p, ag->corridor.getTarget());
    return d;
}

float NavMeshAgent::remainingDistance() const {
    if (!wantsPath_) return 0;
    // Infinity while the path is unknown, so that a caller testing for "close enough" does not
    // take a walker for arrived before it sets off.
    if (crowdIndex_ < 0 || pathPending()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    // Arrival resets the crowd's target, so an arrived agent no longer has a valid one. It is
    // exempt here and measured straight to its destination below.
    if (!arrived_ && ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
    if (arrived_) return Vector3::Distance(toV(ag->npos), destination_);
    return pathLeft();
}

bool NavMeshAgent::hasPath() const {
    if (crowdIndex_ < 0 || !wantsPath_ || arrived_) return false;
    return world_->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (!wantsPath_) return false;
    // Off the crowd, a destination is pending only while it waits to be sent on.
    if (crowdIndex_ < 0) return destinationDirty_;
    const unsigned char s = world_->crowd()->getAgent(crowdIndex_)->targetState;
    return destinationDirty_ || s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// ---- the step ---------------------------------------------------------------------------

// Its transform changed since the last step only by a turn (a hunter facing the player): it
// still stands where the crowd put it.
bool NavMeshAgent::onlyTurned() const {
    // With updatePosition off the transform does not follow the crowd, so a turn cannot be told
    // from a move and every change counts as a move.
    if (!updatePosition || crowdIndex_ < 0) return false;
    const dtCrowdAgent* ag = world_->crowd()->getAgent(crowdIndex_);
    const Vector3 feet = transform().position() - Vector3::up() * baseOffset;
    // A squared distance, so the tolerance is 1 mm.
    return (feet - toV(ag->npos)).sqrMagnitude() < 1e-6f;
}

void NavMeshAgent::beforeStep() {
    if (transform().version() != syncedVersion_ && onlyTurned()) syncedVersion_ = transform().version();
    // Moved by hand since the last step: it stands where it was put.
    if (transform().version() != syncedVersion_) {
        const bool going = wantsPath_;
        world_->Place(*this);
        if (crowdIndex_ < 0) return;
        // The new place needs a path of its own, so the old target is requested again from there.
        if (going) destinationDirty_ = true;
    }
    // A request that fails is not repeated each step; the agent stands until it is sent again.
    if (destinationDirty_ && !requestTarget()) destinationDirty_ = false;
    // Comes last because the speed depends on wantsPath_ and arrived_, which the steps above may
    // have changed.
    pushParams();
}

void NavMeshAgent::afterStep(float dt) {
    dtCrowd* crowd = world_->crowd();
    dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;

    // Arrival waits for a valid path, since before that the distance left is only a guess. A
    // stopping distance of 1.5 m arrives with 1.5 m to go; one of 0 still arrives at 5 cm, as the
    // agent may never hit the point exactly.
    if (wantsPath_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !destinationDirty_ &&
        pathLeft() <= std::max(clean(stoppingDistance, 0, 0), kArrived)) {
        arrived_ = true;
        crowd->resetMoveTarget(crowdIndex_);
    }
    // One that should rest and has all but stopped is at rest: exactly.
    if (effectiveSpeed() == 0 && (arrived_ || dtVlenSqr(ag->vel) < kRestSpeed * kRestSpeed)) {
        // An arrived agent halts at once, while one that was stopped or lost its path first slows
        // down below 1 mm/s. Clearing all three velocities keeps the crowd from carrying on a
        // remnant of motion.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }

    Transform& t = transform();
    if (updatePosition) t.setPosition(toV(ag->npos) + Vector3::up() * baseOffset);
    // Heading follows the ground velocity only, so slopes do not tilt the agent. Below 1 cm/s the
    // direction is mostly noise and the rotation is left alone.
    const Vector3 flat{ag->vel[0], 0, ag->vel[2]};
    if (updateRotation && flat.sqrMagnitude() > 1e-4f) {
        const Quaternion want = Quaternion::LookRotation(flat);
        // The turn per step is capped at angularSpeed times dt: 120 at 0.02 s allows 2.4.
        t.setRotation(Quaternion::RotateTowards(t.rotation(), want, clean(angularSpeed, 0, 0) * dt));
    }
    // Taken after both writes, so that beforeStep sees only changes made by others.
    syncedVersion_ = t.version();
}

}  // namespace hh
