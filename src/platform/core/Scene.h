// A scene: it owns its objects, keeps the name and tag indexes, walks the
// components through each phase of the frame, resumes routines and hosts the
// engine systems (physics, navigation, animation, audio) that live per scene.
//
// The tree is never changed while it is walked: objects created during a
// phase join the walk from the next phase on, destroys wait for the frame's end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace hh {

/// A per-scene engine service with hooks into the frame.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// After the components' FixedUpdate of one fixed step. [Units: s]
    virtual void OnFixedStep(float dt) {}
    /// After routines, before LateUpdate (animation samples here). [Units: s]
    virtual void OnAnimate(float dt) {}
    /// After LateUpdate (audio listens, cameras settle).
    virtual void OnLateFrame(float dt) {}
    /// Lower runs first within a hook.
    virtual int order() const { return 0; }
};

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an active root object (or a child of `parent`).
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Copies `original` with its children and components; references inside the copy
    /// point into the copy. The copy is named "X(Clone)" and placed at the given pose.
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame. Safe to call twice.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    /// The first active object of that name (no scan: an index).
    GameObject* Find(const std::string& name) const;
    /// A path "A/B/C": the child path under an object named A, active or not.
    GameObject* FindByPath(const std::string& path) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// Every object of that name, active or not, in creation order.
    const std::vector<GameObject*>& FindAllByName(const std::string& name) const;
    /// The first component of that registered type (or derived), active or not.
    Component* FindComponentByType(const std::string& typeName) const;
    /// The first component of type T (or derived) in creation order, by default only an active
    /// and enabled one. Each type asked for keeps its own list, so a lookup every frame walks
    /// only the components of that type, not the scene.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : componentsOfType(typeid(T), &isA<T>))
            if (!c->destroyPending_ && (includeInactive || c->isActiveAndEnabled())) return as<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOfType(typeid(T), &isA<T>))
            if (!c->destroyPending_ && (includeInactive || c->isActiveAndEnabled())) out.push_back(as<T>(c));
        return out;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    /// The system of type S, created on first use.
    template <class S>
    S& system() {
        auto it = systemIndex_.find(std::type_index(typeid(S)));
        if (it != systemIndex_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        addSystem(std::type_index(typeid(S)), std::move(s));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(S)));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // ---- the frame phases, called by the Engine in order ----
    void RunStarts();
    void RunFixedStep(float dt);
    void RunUpdate();
    void ResumeRoutines();
    void RunAnimate(float dt);
    void RunLateUpdate();
    void RunLateFrame(float dt);
    void EndOfFrame();

    /// A scene being built holds back every Awake/OnEnable until it is loaded.
    bool loaded() const { return loaded_; }
    /// Call on a new, empty scene before building it: its objects stay unwoken until MarkLoaded.
    void BeginBuilding() { loaded_ = false; }
    void MarkLoaded();
    /// Tears everything down: OnDisable and OnDestroy for all, in reverse creation order.
    void Unload();

    /// Counts the components with a trigger hook added to the scene so far: physics caches
    /// which colliders have something that hears them.
    uint64_t triggerHooksRevision() const { return triggerHooksRevision_; }

    // ---- transforms followed by engine systems ----
    /// A system that keeps its own copy of poses (physics) watches the objects it follows. Moving
    /// a watched object, or an object above one, puts its transform on the list of moved
    /// transforms; moving anything else costs the system nothing.
    /// `watcher` is the system's component on the object; `kind` tells the system's own kinds apart
    /// when it walks them (GameObject::transformWatchers) without asking each component its type.
    void WatchTransform(Component& watcher, int kind, bool on);
    bool hasMovedTransforms() const { return !moved_.empty(); }
    /// The transforms moved since the last call whose subtree holds a watched object, each once;
    /// the list starts anew. Meant for the one system that follows transforms.
    void TakeMovedTransforms(std::vector<Transform*>& out);

    // ---- routines ----
    RoutineHandle StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    size_t routineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry {
        uint64_t id;
        Routine::Handle handle;
        Component* owner;
        uint64_t suspendedFrame;
        bool running = false;
        bool stopped = false;
    };

    void addSystem(std::type_index t, std::unique_ptr<SceneSystem> s);
    void indexName(GameObject* o);
    void unindexName(GameObject* o);
    void indexTag(GameObject* o);
    void unindexTag(GameObject* o);
    void queueMoved(Transform& t);
    void registerComponent(Component* c);
    void joinStepLists(Component* c);
    static void runStep(const std::vector<Component*>& list, void (Component::*step)());
    void wake(GameObject* o);
    void onBecameActive(GameObject* o);
    void onBecameInactive(GameObject* o);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void destroyNow(GameObject* o);
    bool routineReady(const RoutineEntry& e) const;
    void resumeEntry(RoutineEntry& e);
    void sweepRoutines();
    using TypeTest = bool (*)(const Component*);
    template <class T>
    static bool isA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    /// The scene's components that pass `test` (those of one type), in creation order; the list is
    /// made on the first call for that type and kept up to date from then on.
    const std::vector<Component*>& componentsOfType(std::type_index type, TypeTest test) const;
    void joinTypeLists(Component* c);
    void queueStart(Component* c);
    GameObject* copyTree(const GameObject& src, GameObject* parent,
                         std::unordered_map<HandleId, HandleId, HandleIdHash>& map, std::vector<GameObject*>& made);

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    bool walking_ = false;
    bool tearingDown_ = false;
    uint64_t triggerHooksRevision_ = 0;
    std::vector<Transform*> moved_;
    uint64_t nextOrder_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> unstarted_;  // those that may start at the next RunStarts
    uint64_t nextComponentSerial_ = 1;
    // The components whose type has a FixedUpdate, an Update, a LateUpdate of its own, in creation order.
    std::vector<Component*> fixedSteppers_, updaters_, lateUpdaters_;
    struct TypeList {
        TypeTest test;
        std::vector<Component*> members;
    };
    mutable std::unordered_map<std::type_index, TypeList> byType_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
};

}  // namespace hh
