/*
 * Advances the registered clip players, then the animators, then the head turners, on each
 * OnAnimate call. One step has a fixed order: move time on and collect due events, write the pose,
 * and only then send the events. Components join and leave through Add and Remove, and each pass
 * walks a snapshot of its list. A probe that reports what an object plays is registered during
 * static initialization.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <set>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HeadLookController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probe.h"
#include "platform/core/RefList.h"

namespace hh {

namespace {

// Snapshot of the live entries, so a player switched off by an event mid-walk is simply skipped.
template <class T>
std::vector<T*> Live(std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    bool dead = false;
    for (auto& r : list) {
        if (T* p = r.get())
            out.push_back(p);
        else
            dead = true;
    }
    if (dead) RemoveRef<T>(list, nullptr);
    return out;
}

// Tries the scene's own lookups by name and path first and a component type last, so an object
// named like a type wins over the component.
GameObject* FindSubject(Scene& scene, const std::string& subject) {
    if (GameObject* o = scene.Find(subject)) return o;
    if (GameObject* o = scene.FindByPath(subject)) return o;
    const auto& all = scene.FindAllByName(subject);
    if (!all.empty()) return all.front();
    Component* c = scene.FindComponentByType(subject);  // "AI_Vethra": the object that carries one
    return c ? &c->gameObject() : nullptr;
}

[[maybe_unused]] const bool g_probesRegistered = (AnimationSystem::RegisterProbes(), true);

}  // namespace

void AnimationSystem::RegisterProbes() {
    Probes::Register("clip", [](Scene& scene, const std::string& subject, std::string& error) -> std::optional<Value> {
        GameObject* o = FindSubject(scene, subject);
        if (!o) {
            error = "no object \"" + subject + "\"";
            return std::nullopt;
        }
        if (auto* a = o->GetComponent<Animation>()) return Value(a->playingClip());
        if (auto* an = o->GetComponent<Animator>()) return Value(an->currentState());
        error = "\"" + subject + "\" has no clip player";
        return std::nullopt;
    });
}

void AnimationSystem::Add(Animation* a) { AddUnique(animations_, a); }
void AnimationSystem::Add(Animator* a) { AddUnique(animators_, a); }
void AnimationSystem::Add(HeadLookController* h) { AddUnique(heads_, h); }
void AnimationSystem::Remove(Animation* a) { RemoveRef(animations_, a); }
void AnimationSystem::Remove(Animator* a) { RemoveRef(animators_, a); }
void AnimationSystem::Remove(HeadLookController* h) { RemoveRef(heads_, h); }

void AnimationSystem::OnAnimate(float dt) {
    // A player with no clip playing has nothing to step, sample or fire: an idle one costs nothing.
    for (Animation* a : Live(animations_))
        if (a->isActiveAndEnabled() && a->player().IsPlaying()) step(a->player(), *a, dt);
    for (Animator* a : Live(animators_))
        if (a->isActiveAndEnabled()) {
            // Rules run before the step, so a state entered here is advanced and sampled in the
            // same frame.
            a->ApplyTransitions();
            // Scaling dt scales fades too: at speed 2 a 0.1 s fade takes 0.05 s. Step turns a
            // negative dt into 0, so a negative speed freezes the animator.
            step(a->player(), *a, dt * a->speed);
        }
    for (HeadLookController* h : Live(heads_))
        if (h->isActiveAndEnabled()) h->Apply(dt);
}

void AnimationSystem::step(ClipPlayer& player, Component& owner, float dt) {
    due_.clear();
    player.Step(dt, due_);
    player.Sample(owner.gameObject());
    if (due_.empty()) return;
    // Events run last: they may play other clips, deactivate the object or destroy it.
    std::vector<DueEvent> due;
    // The swap leaves due_ empty and keeps the loop in fire off the shared member.
    due.swap(due_);
    fire(owner, due);
}

void AnimationSystem::fire(Component& owner, const std::vector<DueEvent>& due) {
    Ref<Component> self(&owner);
    for (const DueEvent& e : due) {
        // Tested before each event, as the previous handler may have destroyed or disabled the
        // owner.
        if (!self || !owner.isActiveAndEnabled()) return;
        bool handled = false;
        for (const auto& c : owner.gameObject().components()) {
            // The first component with the operation takes the event. Leaving the loop at once
            // matters, since the handler may have changed the component list.
            if (c->type().findOperation(e.operation)) {
                c->SendOperation(e.operation);
                handled = true;
                break;
            }
        }
        if (!handled) {
            static std::set<std::string> warned;
            // Keyed by clip and operation, not by object, so two objects with the same gap give
            // one warning.
            if (warned.insert(e.clip + "/" + e.operation).second)
                Log::Warning("clip \"" + e.clip + "\" on \"" + owner.gameObject().path() + "\": no component has \"" +
                             e.operation + "\" for its event");
        }
    }
}

}  // namespace hh
