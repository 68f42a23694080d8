/*
 * Keeps the time and weight of each clip state and turns them into events and a blended pose. Play
 * and CrossFade only set flags and weight targets; Step then moves time and weights and appends
 * the events passed, and Sample writes the pose. Sample must follow Step, because it reads the
 * sample time Step stored and stops the clips Step marked as ending. The states sit in a vector,
 * so adding one can invalidate references to the others.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimTargets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hh {

namespace {

// Frame times are float sums; a clip counts as ended this close to its end, so that
// thirty frames of 1/60 s at speed 2 end a 1 s clip at 0.5 s and not a frame later.
constexpr double kEndEpsilon = 1e-5;
// A looping clip far shorter than one frame wraps at most this often per frame.
constexpr int kMaxRoundsPerFrame = 64;

// Events in [from, to) (or [from, to] when `closed`), in time order.
void CollectForward(const AnimationState& s, double from, double to, bool closed, std::vector<DueEvent>& due) {
    // Leaving out the far end makes an event on a frame boundary fire once: with steps 0 to 0.5
    // and 0.5 to 1, an event at 0.5 belongs to the second.
    for (const AnimationEvent& e : s.clip().events())
        if (e.time >= from && (e.time < to || (closed && e.time <= to))) due.push_back({s.name(), e.operation});
}

// Events in (to, from] (or [to, from] when `closed`), latest first.
void CollectBackward(const AnimationState& s, double from, double to, bool closed, std::vector<DueEvent>& due) {
    const auto& ev = s.clip().events();
    for (auto it = ev.rbegin(); it != ev.rend(); ++it)
        if (it->time <= from && (it->time > to || (closed && it->time >= to)))
            due.push_back({s.name(), it->operation});
}

}  // namespace

const AnimationClip& AnimationState::clip() const {
    static const AnimationClip empty("", 0);
    return clip_ ? *clip_ : empty;
}

AnimationState& ClipPlayer::Add(AnimationClipRef clip, const std::string& name) {
    // The clip must not be null, since its name and wrap mode are read here. Both reads come
    // before the move below, which empties the pointer. Replacing a clip resets its time and
    // weight but keeps the state's speed.
    const std::string& n = name.empty() ? clip->name() : name;
    AnimationState* s = Find(n);
    if (!s) {
        states_.emplace_back();
        s = &states_.back();
    } else {
        stopState(*s);
    }
    s->name_ = n;
    s->wrapMode = clip->wrapMode();
    s->clip_ = std::move(clip);
    s->boundResolved_ = false;
    return *s;
}

AnimationState* ClipPlayer::Find(const std::string& name) {
    for (auto& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

const AnimationState* ClipPlayer::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

void ClipPlayer::start(AnimationState& s) {
    if (!s.playing_) {
        s.playing_ = true;
        s.boundResolved_ = false;  // children may have come or gone since the last run
    }
    s.ending_ = false;
    // A rising number that lets Current prefer the later start when weights are equal.
    s.startSerial_ = ++serial_;
}

void ClipPlayer::stopState(AnimationState& s) {
    s.playing_ = false;
    s.ending_ = false;
    s.time = 0;
    s.weight_ = 0;
    s.targetWeight_ = 0;
    s.fadeRate_ = 0;
}

bool ClipPlayer::Play(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) return false;
    for (auto& o : states_)
        if (&o != s && (o.playing_ || o.ending_)) stopState(o);
    start(*s);
    s->weight_ = s->targetWeight_ = 1;
    s->fadeRate_ = 0;
    return true;
}

bool ClipPlayer::CrossFade(const std::string& name, float fadeLength) {
    // Written as a negated test so that NaN also takes the immediate switch, along with zero and
    // negative lengths.
    if (!(fadeLength > 0)) return Play(name);
    AnimationState* s = Find(name);
    if (!s) return false;
    // A state already playing keeps its weight, so reversing a fade halfway starts from the
    // present mix and does not jump.
    if (!s->playing_) {
        start(*s);
        s->weight_ = 0;
    }
    // The rate covers the full range from 0 to 1: a 0.5 s fade moves 2 per second, or 0.2 in a 0.1
    // s frame. A state already at 0.4 therefore arrives after 0.3 s.
    const float rate = 1.0f / fadeLength;
    s->targetWeight_ = 1;
    s->fadeRate_ = rate;
    for (auto& o : states_)
        if (&o != s && o.playing_) {
            o.targetWeight_ = 0;
            o.fadeRate_ = rate;
        }
    return true;
}

void ClipPlayer::Stop() {
    for (auto& s : states_) stopState(s);
}

void ClipPlayer::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) stopState(*s);
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing_; });
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->playing_;
}

const AnimationState* ClipPlayer::Current() const {
    const AnimationState* best = nullptr;
    for (const auto& s : states_) {
        if (!s.playing_) continue;
        if (!best || s.weight_ > best->weight_ || (s.weight_ == best->weight_ && s.startSerial_ > best->startSerial_))
            best = &s;
    }
    return best;
}

void ClipPlayer::advance(AnimationState& s, float dt, std::vector<DueEvent>& due) {
    const double len = s.length();
    const double d = double(dt) * s.speed;
    const bool stops = s.wrapMode == WrapMode::Once && !holdAtEnd;
    if (!std::isfinite(s.time)) s.time = 0;
    if (len <= 0) {
        // A clip of no length has played all of itself the moment it starts.
        if (stops) {
            CollectForward(s, 0, 0, true, due);
            s.ending_ = true;
        }
        s.sampleTime_ = 0;
        return;
    }
    // With no movement no event is due, but the sample time is still set because Sample will read
    // it.
    if (d == 0 || !std::isfinite(d)) {
        s.sampleTime_ = std::clamp(s.time, 0.0, len);
        return;
    }
    if (s.wrapMode == WrapMode::Loop) {
        // Brings a time set from outside, even a negative one, into the clip's range. Going
        // forward with length 1, time 0.9 and a step of 0.3, the loop collects [0.9, 1), wraps,
        // and the last call collects [0, 0.2).
        double t0 = std::fmod(s.time, len);
        if (t0 < 0) t0 += len;
        double t1 = t0 + d;
        int rounds = 0;
        if (d > 0) {
            while (t1 >= len && rounds++ < kMaxRoundsPerFrame) {
                CollectForward(s, t0, len, false, due);
                t0 = 0;
                t1 -= len;
            }
            // Reached when the round limit was hit. A 0.001 s clip in a 0.1 s frame has about 100
            // rounds: 64 fire their events and the rest are folded away without any.
            if (t1 >= len) t1 = std::fmod(t1, len);
            CollectForward(s, t0, t1, false, due);
        } else {
            bool closedTop = true;
            // The mirror case: length 1, time 0.1 and a step of -0.3 collect [0, 0.1] latest
            // first, then continue down from 1 to 0.8.
            while (t1 < 0 && rounds++ < kMaxRoundsPerFrame) {
                CollectBackward(s, t0, 0, true, due);
                t0 = len;
                t1 += len;
                closedTop = false;  // the end is the same moment as the start just fired
            }
            if (t1 < 0) t1 = std::fmod(t1, len) + len;
            if (closedTop)
                CollectBackward(s, t0, t1, false, due);
            else
                CollectBackward(s, std::nextafter(t0, 0.0), t1, false, due);
        }
        s.time = t1;
        s.sampleTime_ = t1;
        return;
    }
    // From here on the clip does not loop, so a time outside it is pulled to the nearer end first.
    const double t0 = std::clamp(s.time, 0.0, len);
    const double t1 = t0 + d;
    if (d > 0 && t1 >= len - kEndEpsilon) {
        // A held clip sits at its end frame after frame; its last events fired on arrival.
        if (t0 < len - kEndEpsilon) CollectForward(s, t0, len, true, due);
        s.sampleTime_ = len;
        s.time = len;
        s.ending_ = stops;
    } else if (d < 0 && t1 <= kEndEpsilon) {
        // A clip started backwards at time 0 is already at its finish: no events fire, and a Once
        // clip that is not held stops this frame. To play it all in reverse, set time to the
        // length first.
        if (t0 > kEndEpsilon) CollectBackward(s, t0, 0, true, due);
        s.sampleTime_ = 0;
        s.time = 0;
        s.ending_ = stops;
    } else {
        if (d > 0)
            CollectForward(s, t0, t1, false, due);
        else
            CollectBackward(s, t0, t1, false, due);
        s.time = t1;
        s.sampleTime_ = t1;
    }
}

void ClipPlayer::Step(float dt, std::vector<DueEvent>& due) {
    // Reverse playback comes from a state's own speed, never from dt; a negative dt would also run
    // the fades backwards.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    for (auto& s : states_) {
        if (!s.playing_) continue;
        // Time moves before the weight, so a state whose fade finishes this frame still delivers
        // the events it passed.
        advance(s, dt, due);
        if (s.weight_ != s.targetWeight_) {
            s.weight_ = Mathf::MoveTowards(s.weight_, s.targetWeight_, s.fadeRate_ * dt);
            if (s.weight_ <= 0 && s.targetWeight_ <= 0 && !s.ending_) stopState(s);
        }
    }
}

// Fills one entry per clip path, in the order that tracks index with tr.path; an empty path means
// the owner itself. A missing child leaves a null entry and the state still counts as resolved, so
// the warning comes once per binding and not every frame.
void ClipPlayer::bind(AnimationState& s, GameObject& owner) {
    const auto& paths = s.clip().paths();
    s.bound_.assign(paths.size(), Ref<GameObject>());
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) {
            s.bound_[i] = Ref<GameObject>(&owner);
        } else if (Transform* t = owner.transform().Find(paths[i])) {
            s.bound_[i] = Ref<GameObject>(&t->gameObject());
        } else {
            Log::Warning("clip \"" + s.name() + "\" on \"" + owner.path() + "\": no child \"" + paths[i] +
                         "\"; its curves are skipped");
        }
    }
    s.boundResolved_ = true;
}

// Sums the values per object and track kind, times their weights, then divides by the total
// weight. Position x of 4 at weight 0.25 and 8 at 0.75 gives 1 + 6 = 7. A track that only one clip
// has is divided by that clip's weight alone, so it applies in full even during a fade.
void ClipPlayer::Sample(GameObject& owner) {
    blend_.clear();
    // The returned reference lasts only until the next call, since push_back may move the entries.
    auto slot = [this](GameObject* target, TrackKind kind) -> Blend& {
        for (auto& b : blend_)
            if (b.target == target && b.kind == kind) return b;
        Blend b;
        b.target = target;
        b.kind = kind;
        blend_.push_back(b);
        return blend_.back();
    };
    for (auto& s : states_) {
        if (!s.playing_ || s.weight_ <= 0) continue;
        if (!s.boundResolved_) bind(s, owner);
        const float w = s.weight_;
        const float t = float(s.sampleTime_);
        for (const auto& tr : s.clip().tracks()) {
            GameObject* target = s.bound_[size_t(tr.path)].get();
            if (!target) continue;
            Blend& b = slot(target, tr.kind);
            b.weight += w;
            switch (tr.kind) {
                case TrackKind::Position:
                case TrackKind::Scale: b.v += tr.vec.Evaluate(t) * w; break;
                case TrackKind::Rotation: {
                    Quaternion q = tr.euler ? Quaternion::Euler(tr.vec.Evaluate(t)) : tr.quat.Evaluate(t).normalized();
                    // q and -q are the same rotation, but summing opposite signs would cancel them
                    // out. The first one meets a zero sum, so its sign stays.
                    if (Quaternion::Dot(b.q, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                    b.q = {b.q.x + q.x * w, b.q.y + q.y * w, b.q.z + q.z * w, b.q.w + q.w * w};
                    break;
                }
                case TrackKind::Alpha: b.f += tr.scalar.Evaluate(t) * w; break;
                case TrackKind::Color: {
                    Color c = tr.col.Evaluate(t);
                    b.c = {b.c.r + c.r * w, b.c.g + c.g * w, b.c.b + c.b * w, b.c.a + c.a * w};
                    break;
                }
                case TrackKind::Active:
                    // An on/off value cannot be mixed, so the heaviest state decides, and the
                    // earlier one in states_ on a tie. The starting flagWeight of -1 lets the
                    // first state in.
                    if (w > b.flagWeight) {
                        b.flag = tr.flag.Evaluate(t);
                        b.flagWeight = w;
                    }
                    break;
            }
        }
    }
    for (auto& b : blend_) {
        if (b.weight <= 0) continue;
        const float inv = 1.0f / b.weight;
        Transform& tf = b.target->transform();
        switch (b.kind) {
            case TrackKind::Position:
                if (tf.localPosition() != b.v * inv) tf.setLocalPosition(b.v * inv);
                break;
            case TrackKind::Scale:
                if (tf.localScale() != b.v * inv) tf.setLocalScale(b.v * inv);
                break;
            case TrackKind::Rotation: {
                // Normalizing replaces the division by weight, as only the direction of the sum
                // matters.
                Quaternion q = b.q.normalized();
                if (tf.localRotation() != q) tf.setLocalRotation(q);
                break;
            }
            case TrackKind::Alpha:
                for (AlphaTarget* a : b.target->GetComponents<AlphaTarget>()) a->setAnimatedAlpha(b.f * inv);
                break;
            case TrackKind::Color: {
                Color c{b.c.r * inv, b.c.g * inv, b.c.b * inv, b.c.a * inv};
                for (ColorTarget* ct : b.target->GetComponents<ColorTarget>()) ct->setAnimatedColor(c);
                break;
            }
            case TrackKind::Active:
                if (b.target->activeSelf() != b.flag) b.target->SetActive(b.flag);
                break;
        }
    }
    // Stopping zeroes the weight, so it has to wait until the final pose is written. It also comes
    // before the events are sent, so a handler that plays the same clip again starts it from time
    // 0.
    for (auto& s : states_)
        if (s.ending_) stopState(s);
}

}  // namespace hh
