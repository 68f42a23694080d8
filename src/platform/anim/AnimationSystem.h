// The per-scene animation service: after routines and before LateUpdate it
// advances every active clip player and animator in game time (so clips stop
// while the game is paused and run eight times faster at time scale 8),
// writes their poses, fires their clips' events, then turns tracked heads.
//
// It also answers the scenario runner's "clip" probe: for an object name, a
// path or a component type on the object (inactive objects too), the clip its
// player holds most of the pose with (or its animator's state), "" for none.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

namespace hh {

class Animation;
class Animator;
class HeadLookController;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : scene_(scene) {}

    void OnAnimate(float dt) override;

    void Add(Animation* a);
    void Add(Animator* a);
    void Add(HeadLookController* h);
    void Remove(Animation* a);
    void Remove(Animator* a);
    void Remove(HeadLookController* h);

    /// How many players and animators it steps (for tests and the inspector).
    size_t playerCount() const { return animations_.size() + animators_.size(); }

    /// Registers the "clip" probe (done once on first use of the module; safe to call again).
    static void RegisterProbes();

private:
    void step(ClipPlayer& player, Component& owner, float dt);
    static void fire(Component& owner, const std::vector<DueEvent>& due);

    Scene& scene_;
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<HeadLookController>> heads_;
    std::vector<DueEvent> due_;
};

}  // namespace hh
