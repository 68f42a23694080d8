/*
 * Builds frame-by-frame plans that replay touches, axes, keys and scrolling through Input. A plan
 * is a length and a function that injects the frame with a given index; the caller runs the
 * indices from 0 upward, one per engine frame. Plans that press or hold something spend their last
 * frame on letting go, so a plan cut short leaves it held. Merging wraps several plans in one that
 * runs them side by side.
 */
#include "platform/app/ScenarioInput.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace hh::scenario {

InputPlan TapPlan(Vector2 at, int finger) { return HoldPlan(at, finger, 1); }

// For 3 frames the length is 4: index 0 begins the touch, 1 and 2 hold it, 3 ends it. With 1
// frame, as a tap uses, no hold comes in between.
InputPlan HoldPlan(Vector2 at, int finger, int64_t frames) {
    return {frames + 1,
            [at, finger, frames](int64_t i) {
                if (i == 0)
                    Input::BeginTouch(finger, at);
                else if (i < frames)
                    Input::HoldTouch(finger);
                else
                    Input::EndTouch(finger);
            },
            {finger}};
}

// One frame to begin and one to end surround the moves. Positions are worked out from the start
// point, not from the last one: start 100 with 5 per frame is at 115 on index 3.
InputPlan DragPlan(Vector2 from, Vector2 perFrame, int64_t frames, int finger) {
    return {frames + 2,
            [from, perFrame, frames, finger](int64_t i) {
                if (i == 0)
                    Input::BeginTouch(finger, from);
                else if (i <= frames)
                    Input::MoveTouch(finger, from + perFrame * float(i));
                else
                    Input::EndTouch(finger);
            },
            {finger}};
}

InputPlan SlidePlan(Vector2 from, Vector2 across, int64_t frames, int finger, Vector2 screen) {
    // Mirrors the start point through the middle one: from x 100 across 300 gives 500. With 10
    // frames, index 5 is exactly at 300 and index 10 at 500, before clamping to the screen.
    const Vector2 beyond = across + (across - from);
    return {frames + 2,
            [from, beyond, frames, finger, screen](int64_t i) {
                if (i == 0) return Input::BeginTouch(finger, from);
                if (i > frames) return Input::EndTouch(finger);
                const Vector2 at = from + (beyond - from) * (float(i) / float(frames));
                Input::MoveTouch(finger, {std::clamp(at.x, 0.0f, screen.x - 1), std::clamp(at.y, 0.0f, screen.y - 1)});
            },
            {finger}};
}

InputPlan StickPlan(Vector2 axes, int64_t frames) {
    return {frames + 1,
            [axes, frames](int64_t i) {
                const Vector2 a = i < frames ? axes : Vector2{};
                Input::SetAxis("Horizontal", a.x);
                Input::SetAxis("Vertical", a.y);
            },
            {}};
}

InputPlan KeyPlan(int code, int64_t frames) {
    return {frames + 1,
            [code, frames](int64_t i) {
                if (i == 0) Input::SetKey(code, true);
                if (i == frames) Input::SetKey(code, false);
            },
            {}};
}

InputPlan WheelPlan(Vector2 perFrame, int64_t frames) {
    return {frames, [perFrame](int64_t) { Input::AddScroll(perFrame); }, {}};
}

// Finger sets are joined one by one, and a failed insert names the clash. On failure the merged
// plan is left untouched.
bool MergePlans(std::vector<InputPlan> plans, InputPlan& merged, int& sharedFinger) {
    InputPlan out;
    for (const InputPlan& p : plans) {
        for (int f : p.fingers)
            if (!out.fingers.insert(f).second) {
                sharedFinger = f;
                return false;
            }
        out.length = std::max(out.length, p.length);
    }
    // The merged function owns the plans, so it outlives this call. They are moved only after the
    // loop above has read them.
    out.inject = [plans = std::move(plans)](int64_t i) {
        for (const InputPlan& p : plans)
            if (i < p.length) p.inject(i);
    };
    merged = std::move(out);
    return true;
}

}  // namespace hh::scenario
