/*
 * Builds animation clips and evaluates their curves. Each builder call sorts its keys, appends one
 * track that refers to its target path by index, and returns the clip so that calls can be
 * chained. Evaluate relies on that sorting: it finds the two keys around a time by binary search
 * and blends them with the LerpValue overload for the key type. Events are kept sorted as they are
 * inserted.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color LerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quaternion LerpValue(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
// A flag cannot be blended, so the earlier key's value holds until the next key, whatever the
// interpolation mode.
bool LerpValue(bool a, bool, float) { return a; }

template <class T>
void SortKeys(std::vector<Key<T>>& keys) {
    // A stable sort keeps keys of equal time in the order given, which allows a jump: with values
    // 5 and then 9 both keyed at 1 s in mid-curve, the curve runs up to 5 and continues from 9.
    std::stable_sort(keys.begin(), keys.end(), [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
}

}  // namespace

template <class T>
T Curve<T>::Evaluate(float t) const {
    if (keys.empty()) return T{};
    if (!(t > keys.front().time)) return keys.front().value;  // NaN holds the first key too
    if (t >= keys.back().time) return keys.back().value;
    // The checks above leave only times strictly between the first and last key, so the search
    // returns neither `begin` nor `end`, and `it - 1` is valid.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key<T>& k) { return x < k.time; });
    const Key<T>& b = *it;
    const Key<T>& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    if (interp == Interp::Step) return a.value;
    // For keys 0 at 0 s and 10 at 2 s, time 0.5 gives u = 0.25 and a linear value of 2.5;
    // smoothing turns u into 0.15625 and the value into 1.5625.
    if (interp == Interp::Smooth) u = u * u * (3 - 2 * u);
    return LerpValue(a.value, b.value, u);
}

// Evaluate is defined in this source file, so a curve of another value type needs its own line
// here, or its users will not link.
template struct Curve<float>;
template struct Curve<Vector3>;
template struct Curve<Quaternion>;
template struct Curve<bool>;
template struct Curve<Color>;

// A negative or non-finite length becomes 0.
AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(std::isfinite(length) ? std::max(0.0f, length) : 0.0f), wrap_(wrap) {}

// Each distinct path is stored once and paths are only appended, so indices already held by tracks
// stay valid.
int AnimationClip::pathIndex(const std::string& path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return int(i);
    paths_.push_back(path);
    return int(paths_.size() - 1);
}

// The reference lasts only until the next track is added, because the vector may reallocate;
// callers fill the track at once.
AnimationClip::Track& AnimationClip::addTrack(TrackKind kind, const std::string& path) {
    Track t;
    t.kind = kind;
    t.path = pathIndex(path);
    tracks_.push_back(std::move(t));
    return tracks_.back();
}

AnimationClip& AnimationClip::position(const std::string& path, std::vector<Key<Vector3>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Position, path);
    t.vec = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::eulerRotation(const std::string& path, std::vector<Key<Vector3>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Rotation, path);
    // Euler keys share `vec` with position and scale, so this flag is what tells a reader to take
    // the rotation from there and not from `quat`.
    t.euler = true;
    t.vec = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::rotation(const std::string& path, std::vector<Key<Quaternion>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Rotation, path);
    t.quat = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::scale(const std::string& path, std::vector<Key<Vector3>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Scale, path);
    t.vec = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::active(const std::string& path, std::vector<Key<bool>> keys) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Active, path);
    t.flag = {std::move(keys), Interp::Step};
    return *this;
}

AnimationClip& AnimationClip::alpha(const std::string& path, std::vector<Key<float>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Alpha, path);
    t.scalar = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::color(const std::string& path, std::vector<Key<Color>> keys, Interp i) {
    SortKeys(keys);
    Track& t = addTrack(TrackKind::Color, path);
    t.col = {std::move(keys), i};
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string operation) {
    // Clamping would let NaN through, so non-finite times are set to 0 first; even positive
    // infinity lands at the start, not the end. In a clip of length 1, a time of 1.5 becomes 1.
    if (!std::isfinite(time)) time = 0;
    AnimationEvent e{std::clamp(time, 0.0f, length_), std::move(operation)};
    // Inserting after events of equal time keeps them in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float x, const AnimationEvent& ev) { return x < ev.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace hh
