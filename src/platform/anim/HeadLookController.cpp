/*
 * Turns a head toward a target by a limited yaw and pitch measured from a stored rest rotation.
 * The system calls Apply after the clips have written their poses, and the result replaces the
 * head's local rotation, whatever a clip put there. Disabling restores the rest rotation and
 * zeroes both angles.
 */
#include "platform/anim/HeadLookController.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"

namespace hh {

HH_REFLECT(HeadLookController) {
    HH_FIELD(head);
    HH_FIELD(target);
    HH_FIELD(maxYaw);
    HH_FIELD(maxPitch);
    HH_FIELD(turnSpeed);
}

Transform* HeadLookController::headTransform() const {
    return head.empty() ? &transform() : transform().Find(head);
}

void HeadLookController::OnEnable() {
    scene().system<AnimationSystem>().Add(this);
    if (!haveRest_)
        if (Transform* h = headTransform()) {
            rest_ = h->localRotation();
            haveRest_ = true;
        }
}

void HeadLookController::OnDisable() {
    if (auto* sys = scene().findSystem<AnimationSystem>()) sys->Remove(this);
    if (Transform* h = headTransform(); h && haveRest_) h->setLocalRotation(rest_);
    yaw_ = pitch_ = 0;
}

void HeadLookController::Apply(float dt) {
    Transform* h = headTransform();
    if (!h) return;
    // The head child may not have existed at OnEnable, so the rest rotation is taken on the first
    // frame it is found.
    if (!haveRest_) {
        rest_ = h->localRotation();
        haveRest_ = true;
    }
    // With no target (or one at the head itself) the head eases back to rest.
    float wantYaw = 0, wantPitch = 0;
    if (GameObject* t = target.get()) {
        Transform* parent = h->parent();
        // Measured from the rest pose and not the current one, so the head's own turn does not
        // feed back into the angles.
        Quaternion restWorld = (parent ? parent->rotation() : Quaternion::identity()) * rest_;
        Vector3 d = restWorld.inverse() * (t->transform().position() - h->position());
        if (d.sqrMagnitude() > 1e-10f) {
            // Yaw about the rest up axis, then pitch; positive pitch looks down, as Euler X does.
            wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
            // In the rest frame, an offset of (1, 0, 1) gives yaw 45, and (0, 1, 1) gives pitch
            // -45, which looks up.
            wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
        }
    }
    wantYaw = Mathf::Clamp(wantYaw, -std::fabs(maxYaw), std::fabs(maxYaw));
    wantPitch = Mathf::Clamp(wantPitch, -std::fabs(maxPitch), std::fabs(maxPitch));
    if (turnSpeed > 0) {
        // Degrees per second for each axis: at 90, a 0.1 s frame turns at most 9. Zero or less
        // snaps straight to the wanted angles.
        yaw_ = Mathf::MoveTowards(yaw_, wantYaw, turnSpeed * dt);
        pitch_ = Mathf::MoveTowards(pitch_, wantPitch, turnSpeed * dt);
    } else {
        yaw_ = wantYaw;
        pitch_ = wantPitch;
    }
    Quaternion q = rest_ * Quaternion::Euler(pitch_, yaw_, 0);
    if (h->localRotation() != q) h->setLocalRotation(q);
}

}  // namespace hh
