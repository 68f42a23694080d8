// Animation clips: named, timed curves on an object and its children, and
// events that call a named operation at a moment of the clip.
//
// A curve names its target by child path under the object that plays the
// clip ("" is that object itself, "Leaf" or "Frame/Leaf" a child, found even
// when inactive) and animates one property:
//   position  local position (metres)
//   rotation  local rotation, keyed as Euler angles (degrees, so a key may
//             turn past 180) or as quaternions (slerped)
//   scale     local scale
//   active    the object's own active flag (held from key to key)
//   alpha     every AlphaTarget on the object (AnimTargets.h), 0 to 1
//   color     every ColorTarget on the object (AnimTargets.h), channels 0 to 1
// Before the first key a curve holds the first key's value, after the last
// key the last one.
//
// Clips are built once by the content code and shared, immutable, between
// the players that carry them (std::shared_ptr<const AnimationClip>).
//
//   auto open = std::make_shared<AnimationClip>("HouseDoor_Open", 1.0f);
//   open->eulerRotation("Leaf", {{0, {0, 0, 0}}, {1, {0, 95, 0}}}, Interp::Smooth);
//   open->event(0.05f, "DoorSound");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

/// What a clip does at its end: stop (Once), start over (Loop), or hold its
/// last frame and keep playing (ClampForever).
enum class WrapMode { Once, Loop, ClampForever };

/// How a curve moves between two keys: straight, eased in and out, or held.
enum class Interp { Linear, Smooth, Step };

template <class T>
struct Key {
    float time;  // [Units: s]
    T value;
};

template <class T>
struct Curve {
    std::vector<Key<T>> keys;  // sorted by time
    Interp interp = Interp::Linear;
    T Evaluate(float t) const;
};

enum class TrackKind : unsigned char { Position, Rotation, Scale, Active, Alpha, Color };

struct AnimationEvent {
    float time;             // [Units: s] from the clip's start, 0 to length
    std::string operation;  // called with no arguments on the player's object
};

class AnimationClip {
public:
    /// `length` in seconds [Limit: >= 0].
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode w) { wrap_ = w; }

    // ---- building; keys need not be given in order ----
    AnimationClip& position(const std::string& path, std::vector<Key<Vector3>> keys, Interp i = Interp::Linear);
    AnimationClip& eulerRotation(const std::string& path, std::vector<Key<Vector3>> keys, Interp i = Interp::Linear);
    AnimationClip& rotation(const std::string& path, std::vector<Key<Quaternion>> keys, Interp i = Interp::Linear);
    AnimationClip& scale(const std::string& path, std::vector<Key<Vector3>> keys, Interp i = Interp::Linear);
    AnimationClip& active(const std::string& path, std::vector<Key<bool>> keys);
    AnimationClip& alpha(const std::string& path, std::vector<Key<float>> keys, Interp i = Interp::Linear);
    AnimationClip& color(const std::string& path, std::vector<Key<Color>> keys, Interp i = Interp::Linear);
    /// An event at `time` seconds; times outside 0..length are clamped into it.
    AnimationClip& event(float time, std::string operation);

    // ---- reading, for the player ----
    struct Track {
        TrackKind kind;
        int path;             // index into paths()
        bool euler = false;   // rotation keyed as Euler angles
        Curve<Vector3> vec;   // position, scale, Euler rotation
        Curve<Quaternion> quat;
        Curve<float> scalar;  // alpha
        Curve<bool> flag;     // active
        Curve<Color> col;
    };
    const std::vector<std::string>& paths() const { return paths_; }
    const std::vector<Track>& tracks() const { return tracks_; }
    /// Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    int pathIndex(const std::string& path);
    Track& addTrack(TrackKind kind, const std::string& path);

    std::string name_;
    float length_;
    WrapMode wrap_;
    std::vector<std::string> paths_;
    std::vector<Track> tracks_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace hh
