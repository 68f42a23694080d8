/*
 * Plays named clips on one object by passing requests to a ClipPlayer, adding an enabled check and
 * a warning for unknown names. OnEnable registers the component with the scene's AnimationSystem
 * and may start the default clip; OnDisable stops playback and unregisters it. The default clip is
 * looked up only in OnEnable, so it has to be added by then to start by itself.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hh {

HH_REFLECT(Animation) {
    HH_FIELD(clip);
    HH_FIELD(playAutomatically);
    r.operation("Play", &Animation::PlayClip);
    r.operation("CrossFade", static_cast<bool (Animation::*)(const std::string&, float)>(&Animation::CrossFade));
    r.operation("Stop", &Animation::StopAll);
    // The clip that holds most of the pose ("" when none plays), and that clip's speed.
    r.property("playing", &Animation::playingClip);
    r.property(
        "speed", [](const Animation& a) { return a.player_.Current() ? a.player_.Current()->speed : 1.0f; },
        [](Animation& a, float s) {
            // With nothing playing, the getter reports 1 and the setter refuses the value.
            // `current` is const here, so the writable state is fetched by name.
            const AnimationState* current = a.player_.Current();
            if (!current) return false;
            a.player_.Find(current->name())->speed = s;
            return true;
        });
}

AnimationState& Animation::AddClip(AnimationClipRef c, const std::string& name) {
    // The first clip added becomes the default unless one is already named. This must come before
    // the next line, which moves `c` away.
    if (clip.empty()) clip = name.empty() ? c->name() : name;
    return player_.Add(std::move(c), name);
}

AnimationState& Animation::AddClip(AnimationClip c) { return AddClip(std::make_shared<const AnimationClip>(std::move(c))); }

bool Animation::Play() { return !clip.empty() && Play(clip); }

bool Animation::Play(const std::string& name) {
    // An inactive component returns false without a warning; only an unknown name is logged.
    if (!isActiveAndEnabled()) return false;
    if (player_.Play(name)) return true;
    Log::Warning("\"" + gameObject().path() + "\" has no clip \"" + name + "\" to play");
    return false;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    if (!isActiveAndEnabled()) return false;
    if (player_.CrossFade(name, fadeLength)) return true;
    Log::Warning("\"" + gameObject().path() + "\" has no clip \"" + name + "\" to cross-fade to");
    return false;
}

void Animation::Stop() { player_.Stop(); }
void Animation::Stop(const std::string& name) { player_.Stop(name); }

AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = player_.Find(name)) return *s;
    Log::Warning("\"" + gameObject().path() + "\" has no clip \"" + name + "\"");
    // Resetting the scratch state keeps edits made after one failed lookup from showing up in the
    // next.
    missing_ = AnimationState();
    return missing_;
}

std::string Animation::playingClip() const {
    const AnimationState* s = player_.Current();
    return s ? s->name() : std::string();
}

void Animation::OnEnable() {
    scene().system<AnimationSystem>().Add(this);
    // Find is asked first, so a default clip that was not added is passed over without a warning.
    if (playAutomatically && !clip.empty() && player_.Find(clip)) player_.Play(clip);
}

void Animation::OnDisable() {
    player_.Stop();
    // The lookup may give null, in which case there is nothing to unregister from.
    if (auto* sys = scene().findSystem<AnimationSystem>()) sys->Remove(this);
}

}  // namespace hh
