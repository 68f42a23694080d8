// The clip player: named clips on one object, played, cross-faded, stopped
// and asked about by name. The AnimationSystem of the scene advances it in
// game time after routines and before LateUpdate, writes the pose into the
// object and its children and fires the clips' events.
//
//   anim->Play("HouseDoor_Open");            // stops the others
//   anim->CrossFade("Walk", 0.3f);           // Walk plays at once; the fade weighs the pose
//   (*anim)["Walk"].speed = 1.1f;            // per-clip speed
//   if (!anim->IsPlaying()) anim->CrossFade("idle_1");
//
// An event calls, with no arguments, the named operation of the first
// component on this object that registers it (HH_OP); a routine operation is
// started as a routine. It fires exactly once each time playback passes its
// time, also when one frame passes several (in clip order) and at any speed.
//
// Play and CrossFade do nothing (and return false) while the component is
// not active and enabled; deactivating or disabling it stops every clip and
// leaves the pose where it was.
#pragma once

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace hh {

class Animation : public Component {
    HH_COMPONENT(Animation)
public:
    /// The clip played when the object becomes active, when `playAutomatically`.
    std::string clip;
    bool playAutomatically = true;

    /// Adds a clip under `name` (the clip's own when empty); a clip of the same name is replaced.
    AnimationState& AddClip(AnimationClipRef c, const std::string& name = "");
    AnimationState& AddClip(AnimationClip c);
    int GetClipCount() const { return int(player_.states().size()); }

    /// Plays `clip`.
    bool Play();
    /// Plays `name` at full weight and stops every other clip; one already playing goes on.
    bool Play(const std::string& name);
    /// Plays `name` at once and fades the others out over `fadeLength` seconds.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const { return player_.IsPlaying(); }
    bool IsPlaying(const std::string& name) const { return player_.IsPlaying(name); }

    /// The state of a clip (speed, time, length). A missing name logs a warning and
    /// returns a scratch state that plays nothing.
    AnimationState& operator[](const std::string& name);
    /// Null when there is no such clip.
    AnimationState* state(const std::string& name) { return player_.Find(name); }
    /// The clip that holds most of the pose now ("" when none plays).
    std::string playingClip() const;

    ClipPlayer& player() { return player_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Reflection sees one name per operation; these are the script-facing forms.
    bool PlayClip(const std::string& name) { return Play(name); }
    void StopAll() { Stop(); }

    ClipPlayer player_;
    AnimationState missing_;
};

}  // namespace hh
