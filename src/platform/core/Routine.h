// Timed routines: a component's steps with waits between them, written as
// C++20 coroutines so the code reads in the order the player lives it.
//
//   Routine Door::Swing() {
//       co_await Seconds(1.5f);       // game time: stops while paused, 8x when sped up
//       co_await NextFrame();
//       co_await Until([this] { return open; });
//   }
//
// `Component::StartCoroutine` runs a routine at once up to its first wait.
// After that the scene resumes it once per frame, after every `Update`, in the
// first frame at which its wait is over (never in the frame it began waiting).
// A component's routines stop when its object is deactivated or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace hh {

class AsyncOperation;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, Loaded } kind = Kind::None;
    double until = 0;  // game time or real time at which the wait ends
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

/// The return type of every routine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return bool(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Names a started routine; reads as finished once it has ended or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (scaled by the time scale). [Units: s]
detail::WaitAwaiter Seconds(double seconds);
/// Waits `seconds` of real time, whatever the time scale. [Units: s]
detail::WaitAwaiter RealSeconds(double seconds);
/// Waits until the next frame.
detail::WaitAwaiter NextFrame();
/// Waits until `predicate` holds; checked once per frame.
detail::WaitAwaiter Until(std::function<bool()> predicate);
/// Waits until a background scene load is done.
detail::WaitAwaiter Loaded(std::shared_ptr<AsyncOperation> operation);
/// Waits until another started routine has ended.
detail::WaitAwaiter Finished(RoutineHandle other);

}  // namespace hh
