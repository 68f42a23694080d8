// The input of a scenario step, frame by frame: what a finger, a key, the
// stick or the wheel does in each of the frames the step runs. Steps of a
// `together` are merged frame by frame, so two fingers (or a finger and a key)
// act in the same frames.
//
// Internal to the scenario runner.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/core/Math.h"

namespace hh::scenario {

struct InputPlan {
    /// How many frames the plan runs.
    int64_t length = 0;
    /// Injects frame `i` (0 to length - 1) of the plan, after Input::BeginFrame.
    std::function<void(int64_t i)> inject;
    /// The fingers the plan touches with.
    std::set<int> fingers;
};

/// A touch begins at `at` and ends the next frame.
InputPlan TapPlan(Vector2 at, int finger);
/// A touch begins at `at`, stays still for `frames` frames in all, then ends. [frames: >= 1]
InputPlan HoldPlan(Vector2 at, int finger, int64_t frames);
/// A touch begins at `from`, moves by `perFrame` pixels in each of `frames` frames, then ends.
InputPlan DragPlan(Vector2 from, Vector2 perFrame, int64_t frames, int finger);
/// A touch begins at `from` and moves in `frames` even steps through `across` to as far
/// beyond it, held inside `screen`, then ends. [frames: >= 2]
InputPlan SlidePlan(Vector2 from, Vector2 across, int64_t frames, int finger, Vector2 screen);
/// The stick axes held at `axes` for `frames` frames, then released to 0.
InputPlan StickPlan(Vector2 axes, int64_t frames);
/// The key held for `frames` frames, then released. [frames: >= 1]
InputPlan KeyPlan(int code, int64_t frames);
/// The mouse wheel turned by `perFrame` in each of `frames` frames.
InputPlan WheelPlan(Vector2 perFrame, int64_t frames);

/// All plans in the same frames, each from the first; as long as the longest.
/// False (with the finger in `sharedFinger`) when two plans use the same finger.
bool MergePlans(std::vector<InputPlan> plans, InputPlan& merged, int& sharedFinger);

}  // namespace hh::scenario
