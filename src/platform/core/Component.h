// Components: the behaviour attached to scene objects.
//
// The scene calls, in the frame order of Engine.h: Awake once the object is
// first active, OnEnable/OnDisable as it comes and goes, Start once before the
// first FixedUpdate or Update (and only once enabled), FixedUpdate per fixed
// step of 0.02 s game time, Update and LateUpdate per frame, OnDestroy when
// it is destroyed. Physics calls the trigger and controller-hit hooks.
//
// Each phase walks only the components whose class has that hook of its own
// (or from a base); HH_REFLECT finds out which. A class derived from a
// registered component without registering itself is walked in every phase.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace hh {

class GameObject;
class Transform;
class Scene;
class Collider;
struct ControllerColliderHit;

class Component {
public:
    Component();
    /// Copies the public state; the copy belongs to no object until it is attached.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual const TypeInfo& type() const = 0;
    /// The FrameStep bits of the hooks this component has: its type's, or every one for a class
    /// derived from a registered type without registering itself (its hooks cannot be told).
    unsigned steps() const;

    // ---- lifecycle, all optional ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    HandleId handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// True when the component is enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // ---- routines ----
    /// Runs `r` at once up to its first wait; returns a null handle (and runs
    /// nothing) when the object is inactive in the hierarchy.
    RoutineHandle StartCoroutine(Routine r);
    void StopCoroutine(RoutineHandle h);
    void StopAllCoroutines();

    /// Calls a registered operation by name with no arguments (clip events use it).
    bool SendOperation(const std::string& op);

private:
    friend class GameObject;
    friend class Scene;

    GameObject* object_ = nullptr;
    HandleId handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable has run and OnDisable not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;  // on the scene's list of components to start
    uint64_t serial_ = 0;       // creation order in its scene, from 1
};

}  // namespace hh
