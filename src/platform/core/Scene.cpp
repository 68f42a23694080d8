/*
 * Owns the objects of a scene and drives their components from waking through the frame's steps to
 * destruction. Beside the owning lists it keeps raw pointers sorted by name, tag, type and step,
 * so destruction is put off: Destroy queues, and EndOfFrame runs the last callbacks, clears the
 * raw lists and only then frees memory. Flags on each component record which callbacks have run,
 * so the several paths that wake or enable it do not repeat one. Routines live in entries of their
 * own, which are stopped with their owner and swept once no walk is using them.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hh {

namespace {
// Lets FindAllByName return a reference even when no object has the name.
const std::vector<GameObject*> kNoObjects;

// Keeps the order of the remaining entries, which the lookups and the order of siblings rely on.
// An object that is not in the list is ignored.
void eraseOne(std::vector<GameObject*>& v, GameObject* o) {
    auto it = std::find(v.begin(), v.end(), o);
    if (it != v.end()) v.erase(it);
}
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Component destructors may still call WatchTransform; this flag makes it return before it
    // touches a parent that may already be gone.
    tearingDown_ = true;
    moved_.clear();
    // Routine frames first: they may hold copies of handles into the scene.
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    roots_.clear();
    components_.clear();
    byType_.clear();
    fixedSteppers_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    // Objects go before systems, so a component's destructor can still reach a system.
    objects_.clear();
    systems_.clear();
}

// ---- objects --------------------------------------------------------------------------------

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject* o = obj.get();
    o->createdOrder_ = nextOrder_++;
    objects_.push_back(std::move(obj));
    // Each object starts as a root; giving it a parent afterwards moves it.
    roots_.push_back(o);
    indexName(o);
    indexTag(o);
    if (parent) o->setParentRaw(parent);
    return o;
}

void Scene::indexName(GameObject* o) { byName_[o->name_].push_back(o); }
// Looks the object up under its present name, so a rename must call this before changing name_ and
// indexName after it. The tag pair below works the same way.
void Scene::unindexName(GameObject* o) {
    auto it = byName_.find(o->name_);
    if (it == byName_.end()) return;
    eraseOne(it->second, o);
    // Names no longer in use leave the map, so it does not grow with each name ever used.
    if (it->second.empty()) byName_.erase(it);
}
void Scene::indexTag(GameObject* o) { byTag_[o->tag_].push_back(o); }
void Scene::unindexTag(GameObject* o) {
    auto it = byTag_.find(o->tag_);
    if (it == byTag_.end()) return;
    eraseOne(it->second, o);
    if (it->second.empty()) byTag_.erase(it);
}

GameObject* Scene::Find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // The index also holds inactive objects and those waiting to be destroyed, so both are passed
    // over here.
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) return o;
    return nullptr;
}

// The reference points into the index: naming or destroying objects changes the list, and it is
// gone once its last object leaves. Copy it before doing either during a walk.
const std::vector<GameObject*>& Scene::FindAllByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? kNoObjects : it->second;
}

// For "A/B/C" the head is "A" and each object of that name is asked in turn for "B/C", so a first
// A without such a child does not end the search. Without a slash the whole path is the name.
GameObject* Scene::FindByPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* o : FindAllByName(head)) {
        if (o->destroyPending_) continue;
        if (slash == std::string::npos) return o;
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
    return out;
}

Component* Scene::FindComponentByType(const std::string& typeName) const {
    // A name that is not registered gives null, the same as a type with no component here.
    const TypeInfo* want = TypeRegistry::Find(typeName);
    if (!want) return nullptr;
    for (Component* c : components_)
        if (!c->destroyPending_ && c->type().isA(*want)) return c;
    return nullptr;
}

// ---- moved transforms ---------------------------------------------------------------------

void Scene::WatchTransform(Component& watcher, int kind, bool on) {
    GameObject& o = watcher.gameObject();
    // While the scene goes down its objects go in any order: no chain of parents is safe to walk.
    if (tearingDown_ || &o.scene() != this) return;
    auto& list = o.watchers_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.watcher == &watcher; });
    // Asking for the state already held changes nothing. Without this check, watching twice would
    // raise the counts below twice and a single unwatch would leave them too high.
    if (on == (it != list.end())) return;
    if (on)
        list.push_back({&watcher, kind});
    else
        list.erase(it);
    const int d = on ? 1 : -1;
    // watchedBelow_ counts the watchers on an object and its whole subtree. One new watcher on C,
    // below B, below A, adds 1 to all three, so a move of A can tell from its own count that
    // something below is followed.
    for (GameObject* a = &o; a; a = a->parent_) a->watchedBelow_ += d;
}

// The transform must not be queued already: the flag is set here but not tested, and a second
// entry would be handed out twice.
void Scene::queueMoved(Transform& t) {
    t.queued_ = true;
    moved_.push_back(&t);
}

void Scene::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    // The swap leaves the caller's old buffer for the next moves, so steady use need not allocate.
    // Clearing the flags lets the same transforms queue again.
    out.swap(moved_);
    for (Transform* t : out) t->queued_ = false;
}

// ---- lifecycle ------------------------------------------------------------------------------

void Scene::joinStepLists(Component* c) {
    const unsigned steps = c->steps();
    if (steps & kTriggerSteps) ++triggerHooksRevision_;
    if (steps & kFixedUpdateStep) fixedSteppers_.push_back(c);
    if (steps & kUpdateStep) updaters_.push_back(c);
    if (steps & kLateUpdateStep) lateUpdaters_.push_back(c);
}

const std::vector<Component*>& Scene::componentsOfType(std::type_index type, TypeTest test) const {
    auto it = byType_.find(type);
    if (it != byType_.end()) return it->second.members;
    // The test is stored with the list so that joinTypeLists can apply it to later components
    // without knowing the type. An unordered_map keeps its elements in place, so the reference
    // stays good when lists for other types are added.
    TypeList& list = byType_.emplace(type, TypeList{test, {}}).first->second;
    for (Component* c : components_)
        if (test(c)) list.members.push_back(c);
    return list.members;
}

// New components go last in creation order, so each list stays in that order too.
void Scene::joinTypeLists(Component* c) {
    for (auto& [type, list] : byType_)
        if (list.test(c)) list.members.push_back(c);
}

// Only a component that may start now waits on the list: one that is disabled or on an inactive
// object comes back to it when it is enabled or its object becomes active.
void Scene::queueStart(Component* c) {
    if (c->started_ || c->startQueued_ || c->destroyPending_) return;
    // Guards against a second entry when a component is disabled and enabled again before the next
    // RunStarts.
    c->startQueued_ = true;
    unstarted_.push_back(c);
}

void Scene::registerComponent(Component* c) {
    // Serials rise with creation and are what RunStarts sorts by.
    c->serial_ = nextComponentSerial_++;
    components_.push_back(c);
    joinTypeLists(c);
    joinStepLists(c);
    queueStart(c);
    // In a scene still being built, or on an inactive object, nothing is called yet; MarkLoaded or
    // onBecameActive does it through wake.
    if (loaded_ && c->object_->activeInHierarchy_) {
        // The flag is set before the call, so an Awake that leads back into enableComponent or
        // wake does not run twice.
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled, destroyed or deactivated the component, or already enabled it
        // by another path, so all of it is tested again.
        if (c->enabled_ && !c->destroyPending_ && c->object_->activeInHierarchy_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
}

void Scene::wake(GameObject* o) {
    // Index loop: Awake may add components to this very object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // Tested for each component, since an earlier one's Awake may have deactivated the object.
        if (c->destroyPending_ || !o->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
        // Brings back a component that RunStarts dropped while the object was inactive; queueStart
        // ignores those already started.
        if (c->enabled_) queueStart(c);
    }
}

void Scene::onBecameActive(GameObject* o) {
    o->everActive_ = true;
    if (loaded_) wake(o);
}

void Scene::onBecameInactive(GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // Routines stop whether or not the component was enabled, and before its OnDisable runs.
        StopRoutinesOf(c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
}

void Scene::enableComponent(Component* c) {
    if (!loaded_ || !c->object_->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (!c->enableCalled_ && c->enabled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
    queueStart(c);
}

// Unlike deactivating the object, this leaves the component's routines running.
void Scene::disableComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void Scene::MarkLoaded() {
    if (loaded_) return;
    // Set before any waking, because registerComponent wakes new components only in a loaded
    // scene.
    loaded_ = true;
    // Wake in creation order, parents before children; objects made by an Awake wake themselves.
    std::vector<GameObject*> order;
    // A copy of the pointers is walked, since an Awake that creates objects may reallocate
    // objects_.
    order.reserve(objects_.size());
    for (auto& o : objects_) order.push_back(o.get());
    for (GameObject* o : order)
        if (o->activeInHierarchy_ && !o->destroyPending_) {
            o->everActive_ = true;
            wake(o);
        }
}

void Scene::Unload() {
    for (auto& e : routines_) e->stopped = true;
    // Two passes: every OnDisable comes before the first OnDestroy, so no component is disabled
    // after another has been destroyed.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        Component* c = *it;
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        Component* c = *it;
        // A component that never woke gets no OnDestroy, since it had no Awake to match.
        if (c->awoken_ && !c->destroyPending_) {
            c->destroyPending_ = true;
            c->OnDestroy();
        }
    }
    for (auto& e : routines_)
        if (e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    routines_.clear();
}

// ---- frame phases ---------------------------------------------------------------------------

void Scene::RunStarts() {
    // Start may create objects whose components start in this same phase.
    for (int round = 0; round < 16 && !unstarted_.empty(); ++round) {
        std::vector<Component*> pending;
        pending.swap(unstarted_);
        // Those that came back to the list start in creation order too.
        const auto older = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
        // If component 12 was enabled again after 15 had been queued, the list reads 15, 12 and is
        // sorted to 12, 15. The usual list is already in order and costs one pass.
        if (!std::is_sorted(pending.begin(), pending.end(), older)) std::sort(pending.begin(), pending.end(), older);
        // Cleared for all before the first Start, so a Start that disables and enables a later
        // component can queue it anew.
        for (Component* c : pending) c->startQueued_ = false;
        for (Component* c : pending) {
            if (c->destroyPending_ || c->started_) continue;
            // One that may not start now is off the list until it may.
            if (c->awoken_ && c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

// Objects and components made during a step join the walk from the next step on.
void Scene::runStep(const std::vector<Component*>& list, void (Component::*step)()) {
    // The length is taken once and the walk goes by index: a step may append to this list and
    // reallocate it, which would break iterators. Nothing shrinks it before EndOfFrame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Tested just before each call, so a component disabled or deactivated earlier in the same
        // walk is skipped.
        if (c->started_ && c->enabled_ && !c->destroyPending_ && c->object_->activeInHierarchy_) (c->*step)();
    }
}

void Scene::RunFixedStep(float dt) {
    runStep(fixedSteppers_, &Component::FixedUpdate);
    for (auto& s : systems_) s->OnFixedStep(dt);
}

void Scene::RunUpdate() { runStep(updaters_, &Component::Update); }

void Scene::RunAnimate(float dt) {
    for (auto& s : systems_) s->OnAnimate(dt);
}

void Scene::RunLateUpdate() { runStep(lateUpdaters_, &Component::LateUpdate); }

void Scene::RunLateFrame(float dt) {
    for (auto& s : systems_) s->OnLateFrame(dt);
}

void Scene::addSystem(std::type_index t, std::unique_ptr<SceneSystem> s) {
    systemIndex_[t] = s.get();
    systems_.push_back(std::move(s));
    // A stable sort keeps systems of equal order in the sequence they were created: with orders 0
    // and 5 present, a new 0 goes between them. The index holds plain pointers to the systems,
    // which moving the owners does not disturb.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// ---- destroy --------------------------------------------------------------------------------

void Scene::Destroy(GameObject* o) {
    if (!o || o->destroyPending_ || &o->scene() != this) return;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so lookups stop finding it this frame, but only the
        // top object is queued; destroyNow walks down from it again.
        x->destroyPending_ = true;
        for (GameObject* c : x->children_) stack.push_back(c);
    }
    pendingDestroy_.push_back(o);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_ || !c->object_ || &c->scene() != this) return;
    // Nothing is marked here, so the component keeps running until the frame's end. Destroying it
    // twice queues it twice, and EndOfFrame skips the second entry.
    pendingComponentDestroy_.push_back(c);
}

void Scene::destroyNow(GameObject* root) {
    // Children before parents, so a parent's OnDestroy still sees none of them half gone.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        order.push_back(x);
        for (GameObject* c : x->children_) stack.push_back(c);
    }
    // The walk above lists parents before children, and reading it backwards turns that round: A
    // with children B and C is listed A, C, B and handled B, C, A.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* x = *it;
        // All components of the object are disabled before the first is destroyed.
        for (auto& c : x->components_) {
            StopRoutinesOf(c.get());
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        for (auto& c : x->components_) {
            if (c->awoken_ && !c->destroyPending_) {
                c->destroyPending_ = true;
                c->OnDestroy();
            }
            c->destroyPending_ = true;
            // Released after OnDestroy, so the handle is still held while the callback runs.
            HandleTable::Release(c->handle_);
        }
        unindexName(x);
        unindexTag(x);
        // The flag says the transform is in moved_, so the search finds it. Left there, it would
        // be a dangling pointer at the next TakeMovedTransforms.
        if (x->transform_.queued_) {
            moved_.erase(std::find(moved_.begin(), moved_.end(), &x->transform_));
            x->transform_.queued_ = false;
        }
        HandleTable::Release(x->handle_);
    }
    // Only the top is unlinked; links inside the subtree go with it.
    auto& sib = root->parent_ ? root->parent_->children_ : roots_;
    eraseOne(sib, root);
    if (root->parent_ && root->parent_->destroyPending_) {
        // The parent goes too; nothing more to unlink.
    }
}

void Scene::EndOfFrame() {
    bool any = false;
    // An OnDisable or OnDestroy may destroy more, so each round swaps the queues out and works on
    // its own copy while new requests gather for the next.
    for (int round = 0; round < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++round) {
        any = true;
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            if (c->destroyPending_) continue;
            StopRoutinesOf(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            c->destroyPending_ = true;
            // OnDestroy pairs with Awake, so a component that never woke goes without it.
            if (c->awoken_) c->OnDestroy();
            HandleTable::Release(c->handle_);
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* o : objs) destroyNow(o);
    }
    // A frame that destroyed nothing skips the passes over all lists below.
    if (!any) return;
    sweepRoutines();
    const auto gone = [](Component* c) { return c->destroyPending_; };
    // The raw lists are cleared before the owning ones: testing destroyPending_ reads the
    // component, which must still exist.
    for (auto* list : {&components_, &fixedSteppers_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (auto& [type, list] : byType_)
        list.members.erase(std::remove_if(list.members.begin(), list.members.end(), gone), list.members.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                    [](Component* c) { return c->destroyPending_; }),
                     unstarted_.end());
    // Covers single components destroyed on objects that stay. Those on dying objects are freed
    // with them.
    for (auto& o : objects_) {
        if (o->destroyPending_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyPending_; }), cs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyPending_; }),
                   objects_.end());
}

// ---- instantiate ----------------------------------------------------------------------------

GameObject* Scene::copyTree(const GameObject& src, GameObject* parent,
                            std::unordered_map<HandleId, HandleId, HandleIdHash>& map,
                            std::vector<GameObject*>& made) {
    GameObject* o = CreateObject(src.name_, nullptr);
    // Maps old handle to new, so that references inside the copy can later be pointed at the copy.
    map[src.handle_] = o->handle_;
    made.push_back(o);
    o->activeSelf_ = src.activeSelf_;
    o->activeInHierarchy_ = false;  // woken once the whole copy stands
    o->setTag(src.tag_);
    o->layer_ = src.layer_;
    o->transform_.localPosition_ = src.transform_.localPosition_;
    o->transform_.localRotation_ = src.transform_.localRotation_;
    o->transform_.localScale_ = src.transform_.localScale_;
    if (parent) {
        // CreateObject made it a root, so it has to leave that list before it is hung under the
        // parent's copy.
        eraseOne(roots_, o);
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    for (GameObject* c : src.children_)
        if (!c->destroyPending_) copyTree(*c, o, map, made);
    return o;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

GameObject* Scene::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // Works in steps: copy the objects, reserve all component handles, clone the components, place
    // the root, then wake. A component may refer to one that is cloned after it, so the map has to
    // be complete before the first clone.
    std::unordered_map<HandleId, HandleId, HandleIdHash> map;
    std::vector<GameObject*> made;
    GameObject* root = copyTree(original, nullptr, map, made);
    // Reserve every component's handle first so references between them can be remapped.
    std::vector<std::pair<const Component*, HandleId>> comps;
    // The source tree in the same pre-order as `made`.
    std::vector<const GameObject*> srcOrder;
    {
        std::vector<const GameObject*> stack{&original};
        while (!stack.empty()) {
            const GameObject* x = stack.back();
            stack.pop_back();
            srcOrder.push_back(x);
            // Pushed in reverse so the first child is popped first. This matches copyTree's
            // recursion, skipped children included, and makes made[i] the copy of srcOrder[i].
            for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it)
                if (!(*it)->destroyPending_) stack.push_back(*it);
        }
    }
    for (const GameObject* s : srcOrder)
        for (auto& c : s->components_)
            if (!c->destroyPending_) {
                HandleId h = HandleTable::Reserve(HandleTable::Kind::Component);
                map[c->handle_] = h;
                comps.push_back({c.get(), h});
            }
    {
        HandleRemapScope scope(map);
        size_t k = 0;
        for (size_t i = 0; i < srcOrder.size(); ++i) {
            for (auto& c : srcOrder[i]->components_) {
                if (c->destroyPending_) continue;
                // `k` advances for every component that was given a handle, even one that cannot
                // be cloned; otherwise all later copies would take the wrong handle.
                HandleId h = comps[k++].second;
                if (!c->type().clone) {
                    Log::Error("component " + c->type().name + " cannot be copied; it was left out of \"" +
                               original.name() + "(Clone)\"");
                    HandleTable::Release(h);
                    continue;
                }
                std::unique_ptr<Component> copy = c->type().clone(*c);
                copy->handle_ = h;
                HandleTable::Bind(h, copy.get());
                // Attach without waking: the copy wakes as a whole below.
                Component* raw = copy.get();
                raw->object_ = made[i];
                made[i]->components_.push_back(std::move(copy));
                raw->serial_ = nextComponentSerial_++;
                components_.push_back(raw);
                joinTypeLists(raw);
                joinStepLists(raw);
                // The copy is not awake yet. If it stays inactive, RunStarts drops it and wake
                // queues it again later.
                queueStart(raw);
            }
        }
    }
    root->setName(original.name_ + "(Clone)");
    if (parent) {
        eraseOne(roots_, root);
        root->parent_ = &parent->gameObject();
        root->transform_.touched();  // its poses, and those below it, now derive from the parent
        parent->gameObject().children_.push_back(root);
    }
    // The pose is set after linking to the parent, since the local values that produce it depend
    // on that parent.
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    // Now bring the copy to life: parents wake before children.
    bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
    std::vector<std::pair<GameObject*, bool>> stack{{root, parentActive}};
    while (!stack.empty()) {
        auto [o, pa] = stack.back();
        stack.pop_back();
        // An object is active only if all above it are: under an inactive child, a grandchild with
        // activeSelf_ true still becomes false and is not woken.
        o->activeInHierarchy_ = pa && o->activeSelf_;
        if (o->activeInHierarchy_) onBecameActive(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back({*it, o->activeInHierarchy_});
    }
    return root;
}

// ---- routines -------------------------------------------------------------------------------

RoutineHandle Scene::StartRoutine(Component* owner, Routine r) {
    Routine::Handle h = r.release();
    // An empty routine gives the handle with id 0, which reads as false; real ids begin at 1.
    if (!h) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->handle = h;
    e->owner = owner;
    // The entry lives on the heap, so this pointer holds even if the routine starts others and
    // routines_ reallocates.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // Runs the routine up to its first wait before the caller gets the handle; a routine without
    // waits has already finished by then.
    resumeEntry(*raw);
    return RoutineHandle{raw->id};
}

void Scene::resumeEntry(RoutineEntry& e) {
    // While this is set, stopping the routine only marks it. Destroying a coroutine frame that is
    // executing is undefined behaviour, so a routine that stops itself is destroyed below, once it
    // has suspended.
    e.running = true;
    // Clears the old wait; kind None counts as ready from the next frame.
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    e.suspendedFrame = Time::frameCount();
    // The promise suspends at its end, so the frame still exists here and has to be destroyed by
    // hand.
    if (e.handle.done()) e.stopped = true;
    if (e.stopped) {
        e.handle.destroy();
        e.handle = {};
    }
}

bool Scene::routineReady(const RoutineEntry& e) const {
    // A routine that suspended in frame 120 is not looked at before frame 121, even if its wait is
    // already over.
    if (e.suspendedFrame >= Time::frameCount()) return false;
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            // The small margin absorbs rounding: a wait until 2.5 ends at 2.4999995 and does not
            // slip by a whole frame.
            return Time::state().time + 1e-6 >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::realtimeSinceStartup() + 1e-6 >= w.until;
        case RoutineWait::Kind::Until:
            // An empty predicate counts as fulfilled, as does a missing operation below, so
            // neither can hold a routine forever.
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Loaded:
            return !w.operation || w.operation->isDone;
    }
    return true;
}

void Scene::ResumeRoutines() {
    // Routines started during this walk lie beyond `n`; they have already run their first leg and
    // wait for the next frame.
    const size_t n = routines_.size();
    bool finished = false;
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.handle || e.running) continue;
        if (!routineReady(e)) continue;
        resumeEntry(e);
        finished |= !e.handle;
    }
    // Entries are erased only after the walk, so the indexes above stay valid.
    if (finished) sweepRoutines();
}

void Scene::sweepRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& e) {
                                       // A running entry is still in use by resumeEntry further up
                                       // the call stack, so it is kept.
                                       if (e->running) return false;
                                       if (e->stopped && e->handle) {
                                           e->handle.destroy();
                                           e->handle = {};
                                       }
                                       return !e->handle;
                                   }),
                    routines_.end());
}

void Scene::StopRoutine(RoutineHandle h) {
    for (auto& e : routines_)
        if (e->id == h.id) {
            // The entry stays in the list with an empty handle until the next sweep, so stopping a
            // routine from inside another does not shift the list being walked.
            e->stopped = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

// Stops the routines of one component under the same rule: one that is running is only marked and
// ends at its next suspension.
void Scene::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

bool Scene::IsRoutineRunning(RoutineHandle h) const {
    // A handle whose entry has been swept is not found and reads as finished. One that has stopped
    // itself reads as finished at once, even while its code runs on to the next wait.
    for (auto& e : routines_)
        if (e->id == h.id) return !e->stopped && e->handle;
    return false;
}

}  // namespace hh
