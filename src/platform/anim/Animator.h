// The parameter-driven animator: named states (each plays a clip), bool
// parameters, and rules that cross-fade from one state to another when a
// parameter takes a value. Content code builds it; the game sets parameters
// or cross-fades to a state by name.
//
//   anim->AddState(walkClip);  anim->AddState(idleClip);   // the first is the entry state
//   anim->AddBool("Walk");
//   anim->AddTransition("idle", "walk", "Walk", true);
//   anim->AddTransition("walk", "idle", "Walk", false);
//   anim->SetBool("Walk", true);                          // next frame: idle fades into walk
//   anim->CrossFade("Roar", 0.1f);                        // normalized: a tenth of the current state
//
// States of an animator hold their last frame when a Once clip ends and stay
// current; the rules are checked every frame while no transition runs, the
// first rule that applies wins. Clip events fire as on the clip player.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace hh {

class Animator : public Component {
    HH_COMPONENT(Animator)
public:
    /// Playback rate of every state. [Units: x]
    float speed = 1;

    /// A state named `name` (the clip's own name when empty). The first state is the entry state.
    AnimationState& AddState(AnimationClipRef clip, const std::string& name = "");
    AnimationState& AddState(AnimationClip clip);
    /// A bool parameter; parameters must be added before they are set.
    void AddBool(const std::string& name, bool initial = false);
    /// When `param` == `value` in state `from` ("" for any state), cross-fade to `to`
    /// over `duration` seconds of game time.
    void AddTransition(const std::string& from, const std::string& to, const std::string& param, bool value,
                       float duration = 0.1f);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    /// Switches to `state` at once (from its start, unless it is already the current state).
    void Play(const std::string& state);
    /// Cross-fades to `state` over `normalizedTransition` times the current state's length.
    void CrossFade(const std::string& state, float normalizedTransition);
    /// Cross-fades to `state` over `seconds` of game time.
    void CrossFadeInFixedTime(const std::string& state, float seconds);

    /// The state last entered ("" before the first).
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    AnimationState* state(const std::string& name) { return player_.Find(name); }

    ClipPlayer& player() { return player_; }
    /// Applies the rules; the AnimationSystem calls it each frame before stepping.
    void ApplyTransitions();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        std::string name;
        bool value;
    };
    struct Transition {
        std::string from, to, param;
        bool value;
        float duration;
    };
    bool enter(const std::string& state, float fadeSeconds);
    const Param* findParam(const std::string& name) const;

    ClipPlayer player_;
    std::vector<Param> params_;
    std::vector<Transition> transitions_;
    std::string entry_;
    std::string current_;
};

}  // namespace hh
