// The playback core shared by the clip player (Animation) and the animator:
// per-clip states with a time, a speed and a weight, cross-fades, event
// collection and the weighted pose written into the object tree.
//
// Not a component; Animation and Animator each own one, and the
// AnimationSystem steps it once per frame in game time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Handle.h"

namespace hh {

class GameObject;
class ClipPlayer;

/// One clip on one player: what `animation["Walk"]` returns.
class AnimationState {
public:
    /// Playback rate; 2 plays twice as fast, a negative rate plays backwards. [Units: x]
    float speed = 1;
    /// Seconds into the clip. Stopping and the end of a Once clip reset it to 0.
    double time = 0;
    WrapMode wrapMode = WrapMode::Once;

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const;
    /// [Units: s]
    float length() const { return clip_ ? clip_->length() : 0.0f; }
    /// Time as a fraction of the length (past 1 for a looping clip's later rounds).
    float normalizedTime() const { return length() > 0 ? float(time / length()) : 0.0f; }
    /// How much of the pose this clip holds, 0 to 1 (changes during cross-fades).
    float weight() const { return weight_; }
    bool playing() const { return playing_; }

private:
    friend class ClipPlayer;
    std::string name_;
    AnimationClipRef clip_;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeRate_ = 0;  // weight per second
    bool playing_ = false;
    bool ending_ = false;  // a Once clip that reached its end this frame: sampled, then stopped
    double sampleTime_ = 0;
    uint64_t startSerial_ = 0;
    std::vector<Ref<GameObject>> bound_;  // per clip path; null where the path is missing
    bool boundResolved_ = false;
};

/// An event due this frame: the operation to call on the player's object.
struct DueEvent {
    std::string clip;
    std::string operation;
};

class ClipPlayer {
public:
    /// Adds a clip under `name` (the clip's own name when empty); a second clip of the
    /// same name replaces the first. Returns its state.
    AnimationState& Add(AnimationClipRef clip, const std::string& name = "");
    AnimationState* Find(const std::string& name);
    const AnimationState* Find(const std::string& name) const;
    std::vector<AnimationState>& states() { return states_; }
    const std::vector<AnimationState>& states() const { return states_; }

    /// Starts `name` at full weight and stops every other clip. A clip already
    /// playing goes on from where it is. False when there is no such clip.
    bool Play(const std::string& name);
    /// Starts `name` at once (from where it is) and moves the weights toward it over
    /// `fadeLength` seconds; the others stop when their weight reaches 0.
    bool CrossFade(const std::string& name, float fadeLength);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    /// The strongest-weighted playing state, the last started among equals; null when none.
    const AnimationState* Current() const;

    /// Advances every playing state by `dt` seconds of game time, moves the weights and
    /// appends the events that playback passed, in the order it passed them.
    void Step(float dt, std::vector<DueEvent>& due);
    /// Writes the weighted pose of the playing states into `owner` and its children,
    /// then stops the Once clips that reached their end in the last Step.
    void Sample(GameObject& owner);

    /// Animator mode: a Once clip holds its last frame and stays playing.
    bool holdAtEnd = false;

private:
    void start(AnimationState& s);
    void stopState(AnimationState& s);
    void advance(AnimationState& s, float dt, std::vector<DueEvent>& due);
    void bind(AnimationState& s, GameObject& owner);

    std::vector<AnimationState> states_;
    uint64_t serial_ = 0;

    struct Blend {
        GameObject* target = nullptr;
        TrackKind kind = TrackKind::Position;
        float weight = 0;
        Vector3 v;
        Quaternion q{0, 0, 0, 0};
        float f = 0;
        Color c{0, 0, 0, 0};
        bool flag = false;
        float flagWeight = -1;
    };
    std::vector<Blend> blend_;  // scratch, reused every frame
};

}  // namespace hh
