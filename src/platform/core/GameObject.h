// Scene objects: a name, a tag, a layer, an active flag, a place in the
// hierarchy, a transform and components. Objects belong to a scene and are
// created and destroyed through it (Scene::CreateObject, Destroy, Instantiate).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace hh {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(const std::string& n);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int l);
    /// Counts the layer changes of every object so far: physics keeps no contact of a pair
    /// across one, as the pair may meet differently now.
    static uint64_t layerRevision();
    /// Counts the changes of parent of every object so far, for the same reason.
    static uint64_t hierarchyRevision();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    HandleId handle() const { return handle_; }
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }

    /// Adds a component. It wakes at once when the object is active (and its scene loaded).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from hh::Component");
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* Attach(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto p = GetComponent<T>()) return p;
        for (auto* ch : children_)
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (auto* p : GetComponents<T>()) out.push_back(p);
        for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    Component* GetComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Path from the root, "House/Door/Leaf".
    std::string path() const;

    /// A component of an engine system that follows this object's transform, with the kind the
    /// system gave it (see Scene::WatchTransform).
    struct TransformWatch {
        Component* watcher;
        int kind;
    };
    const std::vector<TransformWatch>& transformWatchers() const { return watchers_; }
    /// True when this object or one below it is watched.
    bool watchedInSubtree() const { return watchedBelow_ > 0; }

private:
    friend class Scene;
    friend class Transform;

    void setParentRaw(GameObject* p, int index = -1);
    void refreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    HandleId handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool everActive_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    uint64_t createdOrder_ = 0;
    std::vector<TransformWatch> watchers_;
    int watchedBelow_ = 0;  // watchers on this object and every object below it
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace hh
