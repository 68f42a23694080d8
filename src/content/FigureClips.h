// Clips for the figures the content builds out of pieces: a clip keys every
// joint of its figure, at rest where it does not move it, so a cross-fade from
// one clip to the next never leaves a limb where the last clip put it. Angles
// in degrees about the joint's own axes: +X swings a limb backward, -X forward.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"

namespace hh::content {

using Turns = std::vector<Key<Vector3>>;

/// A figure's joints (paths under its model) and where each rests.
struct FigureJoints {
    std::vector<std::string> paths;
    std::function<Vector3(const std::string&)> rest;

    /// Every joint of a table of rest positions.
    static FigureJoints Of(const std::map<std::string, Vector3>& rests);
};

/// One clip of a figure, built by turning and shifting joints; `done` keys the rest.
class FigureClip {
public:
    FigureClip(const char* name, float length, WrapMode wrap, const FigureJoints& joints);

    FigureClip& turn(const char* path, Turns keys);
    /// Moves a joint by offsets from its rest position.
    FigureClip& shift(const char* path, std::initializer_list<Key<Vector3>> offsets);
    AnimationClipRef done();

    std::shared_ptr<AnimationClip> clip;

private:
    const FigureJoints& joints_;
    std::map<std::string, bool> turned_, moved_;
};

/// A swing about X between +a and -a over one period, from the top of the swing when `late`
/// (the other limb of a pair), about `bias`.
Turns Swing(float period, float a, bool late, float bias = 0);

}  // namespace hh::content
