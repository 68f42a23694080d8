/*
 * Keeps an object's name, tag, activity, parent and components in step with the scene that indexes
 * them. Whether an object is active in the hierarchy is cached, not computed on demand, so
 * SetActive and setParentRaw both end by pushing the new state down the tree through
 * refreshActiveInHierarchy. Two process-wide counters record layer and parent changes, letting a
 * reader detect one by comparing numbers.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {
uint64_t g_layerRevision = 0;
uint64_t g_hierarchyRevision = 0;
}  // namespace

uint64_t GameObject::layerRevision() { return g_layerRevision; }
uint64_t GameObject::hierarchyRevision() { return g_hierarchyRevision; }

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {
    handle_ = HandleTable::Allocate(HandleTable::Kind::Object, this);
}

GameObject::~GameObject() { HandleTable::Release(handle_); }

void GameObject::setName(const std::string& n) {
    if (n == name_) return;
    // The index gets only the object, so the old name must still be in place here; setTag follows
    // the same order.
    scene_->unindexName(this);
    name_ = n;
    scene_->indexName(this);
}

void GameObject::setTag(const std::string& t) {
    if (t == tag_) return;
    scene_->unindexTag(this);
    tag_ = t;
    scene_->indexTag(this);
}

void GameObject::setLayer(int l) {
    if (l < 0 || l > 31) {
        Log::Warning("layer " + std::to_string(l) + " of \"" + name_ + "\" is outside 0 to 31; kept " +
                     std::to_string(layer_));
        return;
    }
    if (l != layer_) ++g_layerRevision;
    layer_ = l;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyPending_) return;
    activeSelf_ = on;
    // A root counts as having an active parent.
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Parents wake before their children; children go quiet before their parents.
        if (now) scene_->onBecameActive(this);
        for (GameObject* c : children_) c->refreshActiveInHierarchy(now);
        if (!now) scene_->onBecameInactive(this);
    } else if (now) {
        // An object that stays inactive needs no descent, since a false parent value makes every
        // child false.
        for (GameObject* c : children_) c->refreshActiveInHierarchy(now);
    }
}

// `p` must not be this object or one below it, because the walks up parent_ stop only at null. A
// null `p` makes the object a root.
void GameObject::setParentRaw(GameObject* p, int index) {
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    ++g_hierarchyRevision;
    // The watched objects below this one now count under the new parent's chain.
    for (GameObject* a = parent_; a && watchedBelow_; a = a->parent_) a->watchedBelow_ -= watchedBelow_;
    parent_ = p;
    for (GameObject* a = parent_; a && watchedBelow_; a = a->parent_) a->watchedBelow_ += watchedBelow_;
    auto& to = parent_ ? parent_->children_ : scene_->roots_;
    // The index counts positions after the removal above: moving A to 1 in [A, B, C] gives [B, A,
    // C]. A negative or too large index appends.
    if (index < 0 || index >= int(to.size()))
        to.push_back(this);
    else
        to.insert(to.begin() + index, this);
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    raw->object_ = this;
    // A handle assigned beforehand is kept, so references already made to it still name this
    // component.
    if (!raw->handle_) raw->handle_ = HandleTable::Allocate(HandleTable::Kind::Component, raw);
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
    return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    const TypeInfo* want = TypeRegistry::Find(typeName);
    for (auto& c : components_) {
        if (c->destroyPending_) continue;
        // A registered name also matches types derived from it; an unregistered one must equal the
        // component's own type name.
        if (want ? c->type().isA(*want) : c->type().name == typeName) return c.get();
    }
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

}  // namespace hh
