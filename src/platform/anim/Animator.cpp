/*
 * Chooses which state a ClipPlayer should play, from bool parameters and an ordered list of rules.
 * Both the rules and direct calls such as Play and CrossFade end in enter, which hands the fade to
 * the player and records the state in current_. Time and weights live in the player, and the
 * AnimationSystem steps it right after ApplyTransitions.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hh {

HH_REFLECT(Animator) {
    HH_FIELD(speed);
    r.property("playing", [](const Animator& a) { return a.currentState(); });
    HH_OP(SetBool);
    HH_OP(Play);
    HH_OP(CrossFade);
    HH_OP(CrossFadeInFixedTime);
}

AnimationState& Animator::AddState(AnimationClipRef clip, const std::string& name) {
    AnimationState& s = player_.Add(std::move(clip), name);
    // Taken from the state and not from the argument, which may be empty when the clip's own name
    // is used.
    if (entry_.empty()) entry_ = s.name();
    return s;
}

AnimationState& Animator::AddState(AnimationClip clip) {
    return AddState(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animator::AddBool(const std::string& name, bool initial) {
    for (auto& p : params_)
        if (p.name == name) {
            p.value = initial;
            return;
        }
    params_.push_back({name, initial});
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& param, bool value,
                             float duration) {
    // Only names are stored and they are looked up when the rule is tried, so states and
    // parameters may be added afterwards.
    transitions_.push_back({from, to, param, value, duration});
}

const Animator::Param* Animator::findParam(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& p : params_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    Log::Warning("animator on \"" + gameObject().path() + "\" has no parameter \"" + name + "\"");
}

bool Animator::GetBool(const std::string& name) const {
    const Param* p = findParam(name);
    return p && p->value;
}

bool Animator::enter(const std::string& state, float fadeSeconds) {
    AnimationState* s = player_.Find(state);
    if (!s) {
        Log::Warning("animator on \"" + gameObject().path() + "\" has no state \"" + state + "\"");
        return false;
    }
    // Asking again for the current state while it plays neither restarts it nor changes its fade.
    if (current_ == state && s->playing()) return true;
    // A state entered anew starts from its beginning, even if it is still fading out.
    if (!s->playing()) s->time = 0;
    player_.CrossFade(state, fadeSeconds);
    current_ = state;
    return true;
}

void Animator::Play(const std::string& state) { enter(state, 0); }

void Animator::CrossFade(const std::string& state, float normalizedTransition) {
    const AnimationState* from = player_.Find(current_);
    float base = from ? from->length() : 0;
    // With no current state, or one of zero length, the target's length is the base. From a 2 s
    // state, 0.1 gives a 0.2 s fade; if both lengths are 0 the switch is immediate.
    if (!(base > 0))
        if (const AnimationState* to = player_.Find(state)) base = to->length();
    enter(state, std::max(0.0f, normalizedTransition) * base);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds) { enter(state, seconds); }

void Animator::ApplyTransitions() {
    // States are often added after the component (and its OnEnable): enter the first one here.
    if (current_.empty() && !entry_.empty()) enter(entry_, 0);
    for (const auto& s : player_.states())
        if (s.playing() && s.weight() < 1 && s.name() != current_) return;  // a transition is running
    for (const auto& t : transitions_) {
        // Skipping rules that lead to the current state lets later rules be tried; otherwise a
        // from-any rule whose parameter stays set would match every frame and end the search.
        if (t.to == current_ || (!t.from.empty() && t.from != current_)) continue;
        const Param* p = findParam(t.param);
        if (p && p->value == t.value) {
            enter(t.to, t.duration);
            return;
        }
    }
}

void Animator::OnEnable() {
    player_.holdAtEnd = true;
    scene().system<AnimationSystem>().Add(this);
    // On a later enable, Play puts the current state at full weight and drops any half-done fade.
    // Its time was kept while disabled, so it resumes where it was.
    if (current_.empty() && !entry_.empty()) enter(entry_, 0);
    else if (!current_.empty()) player_.Play(current_);
}

void Animator::OnDisable() {
    if (auto* sys = scene().findSystem<AnimationSystem>()) sys->Remove(this);
}

}  // namespace hh
