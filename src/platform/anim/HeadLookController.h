// Head tracking: while enabled, turns a named child (the head) toward a
// target object, within yaw and pitch limits, after the clips have posed the
// body this frame (the AnimationSystem runs it last).
//
// The head's rest pose is its local rotation when the controller is first
// enabled; the turn is measured from it, so a head that looks along its rest
// forward when the target is straight ahead stays put. Disabling the
// controller puts the head back to rest.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class GameObject;

class HeadLookController : public Component {
    HH_COMPONENT(HeadLookController)
public:
    /// Child path of the head under this object ("" turns the object itself).
    std::string head = "Head";
    /// What the head looks at; while it is null the head turns back to rest.
    Ref<GameObject> target;
    /// Largest turn left or right of the rest forward. [Units: degrees] [Limit: 0 to 180]
    float maxYaw = 70;
    /// Largest turn up or down. [Units: degrees] [Limit: 0 to 90]
    float maxPitch = 40;
    /// How fast the head turns; 0 turns it at once. [Units: degrees/s]
    float turnSpeed = 0;

    /// Turns the head for this frame; the AnimationSystem calls it after the clips.
    void Apply(float dt);
    /// The current turn from rest, yaw then pitch. [Units: degrees]
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Transform* headTransform() const;

    Quaternion rest_;
    bool haveRest_ = false;
    float yaw_ = 0, pitch_ = 0;
};

}  // namespace hh
