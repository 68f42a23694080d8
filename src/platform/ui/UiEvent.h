// Listener lists for the widgets' events (a button's click, a slider's change).
//
// Listeners are called in the order they were added. A listener may add or
// remove listeners while the event runs; the change applies from the next
// call. Listeners added in code capture pointers, so a copy of a widget
// (Instantiate) starts with no listeners rather than with its original's.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hh {

template <class... A>
class UiEvent {
public:
    using Fn = std::function<void(A...)>;
    using ListenerId = uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    /// Returns an id for RemoveListener.
    ListenerId AddListener(Fn fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(A... args) const {
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace hh
