/*
 * Builds the waits that routines suspend on and logs an exception that escapes a routine. Each
 * function fills a RoutineWait, the awaiter moves it into the routine's promise on suspension, and
 * the scene tests it there on later frames.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hh {

void Routine::promise_type::unhandled_exception() {
    // Game logic raises nothing; should a library throw, the routine ends here and the game goes on.
    try {
        // Rethrown only so the handlers below can sort it by type; both swallow it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine ended on an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine ended on an exception");
    }
}

detail::WaitAwaiter Seconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameSeconds;
    // The deadline is absolute and fixed at the call: at game time 12.0, Seconds(1.5) ends at
    // 13.5.
    w.until = Time::state().time + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter RealSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Time::realtimeSinceStartup() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    return {std::move(w)};
}

detail::WaitAwaiter Until(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter Loaded(std::shared_ptr<AsyncOperation> operation) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Loaded;
    w.operation = std::move(operation);
    return {std::move(w)};
}

}  // namespace hh

namespace hh {

detail::WaitAwaiter Finished(RoutineHandle other) {
    // The handle is captured by value and the scene looked up at each check; with no active scene
    // the wait ends.
    return Until([other] {
        Scene* s = ActiveScene();
        return !s || !s->IsRoutineRunning(other);
    });
}

}  // namespace hh
