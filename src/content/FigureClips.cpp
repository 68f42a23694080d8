/*
 * Builds clips that key rotation and position for each joint of a figure: turn and shift key the
 * moving joints and note their paths, then done keys the others at rest.
 */
#include "content/FigureClips.h"

namespace hh::content {

FigureJoints FigureJoints::Of(const std::map<std::string, Vector3>& rests) {
    FigureJoints j;
    for (const auto& [path, at] : rests) j.paths.push_back(path);
    // Captures the table by reference, so the map must outlive the FigureJoints.
    j.rest = [&rests](const std::string& path) {
        auto it = rests.find(path);
        return it == rests.end() ? Vector3{} : it->second;
    };
    return j;
}

// Keeps joints by reference for shift and done, so it must outlive this builder.
FigureClip::FigureClip(const char* name, float length, WrapMode wrap, const FigureJoints& joints)
    : clip(std::make_shared<AnimationClip>(name, length, wrap)), joints_(joints) {}

FigureClip& FigureClip::turn(const char* path, Turns keys) {
    clip->eulerRotation(path, std::move(keys), Interp::Smooth);
    turned_[path] = true;
    return *this;
}

FigureClip& FigureClip::shift(const char* path, std::initializer_list<Key<Vector3>> offsets) {
    std::vector<Key<Vector3>> keys;
    for (const auto& k : offsets) keys.push_back({k.time, joints_.rest(path) + k.value});
    clip->position(path, std::move(keys), Interp::Smooth);
    moved_[path] = true;
    return *this;
}

AnimationClipRef FigureClip::done() {
    for (const std::string& j : joints_.paths) {
        if (!turned_.count(j)) clip->eulerRotation(j, {{0, {0, 0, 0}}});
        if (!moved_.count(j)) clip->position(j, {{0, joints_.rest(j)}});
    }
    return clip;
}

Turns Swing(float period, float a, bool late, float bias) {
    static const float shape[] = {0, 1, 0, -1};
    Turns k;
    // With period 1, a 30 and bias 0, the five keys are 0, 30, 0, -30, 0; late shifts them half a
    // period to 0, -30, 0, 30, 0. First and last match, so the clip loops without a jump.
    for (int i = 0; i <= 4; ++i) k.push_back({period * float(i) / 4, {bias + a * shape[(i + (late ? 2 : 0)) % 4], 0, 0}});
    return k;
}

}  // namespace hh::content
