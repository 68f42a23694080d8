/*
 * Ties a component to its owning object and scene: most calls check that the owner exists and the
 * component is not being destroyed, then hand the work to the scene. Reflection data from type()
 * drives the choice of update steps and calls to operations by name.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hh {

Component::Component() = default;

// The handle is not copied, since both destructors would then release the same one.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() { HandleTable::Release(handle_); }

// These three follow object_ unchecked, so the component must already have an owner.
Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
const std::string& Component::name() const { return object_->name(); }

unsigned Component::steps() const {
    const TypeInfo& t = type();
    // A subclass without type info of its own reports its base's, whose steps may leave out ones
    // it needs, so it gets every step.
    return t.cppType && *t.cppType == typeid(*this) ? t.steps : unsigned(kEveryStep);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyPending_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the scene is told, so code run from there sees the new state.
    enabled_ = on;
    if (!object_ || destroyPending_) return;
    if (on)
        scene().enableComponent(this);
    else
        scene().disableComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine r) {
    // Only the object must be active: a disabled component can still start a coroutine.
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) return {};
    return scene().StartRoutine(this, std::move(r));
}

void Component::StopCoroutine(RoutineHandle h) {
    if (object_) scene().StopRoutine(h);
}

void Component::StopAllCoroutines() {
    if (object_) scene().StopRoutinesOf(this);
}

bool Component::SendOperation(const std::string& op) {
    // Searches from the component's own type towards its bases, so the nearest match wins, and its
    // result is final even when it fails.
    for (const TypeInfo* t = &type(); t; t = t->base) {
        if (const OperationInfo* o = t->findOperation(op)) {
            Value result;
            std::string error;
            return o->invoke(*this, {}, result, error);
        }
    }
    return false;
}

void StartRoutineFromReflection(Component& c, Routine&& r) { c.StartCoroutine(std::move(r)); }

}  // namespace hh
