// Generational handles: every reference between objects and components.
//
// A `Ref<T>` names a slot and the generation it was issued for. Once the
// target is destroyed its slot's generation moves on and the reference reads
// as null, never as a dangling pointer. Copying a template remaps references
// that point inside the copied tree (see `HandleRemapScope`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace hh {

class Component;
class GameObject;

struct HandleId {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

struct HandleIdHash {
    size_t operator()(const HandleId& h) const { return (size_t(h.index) << 32) ^ h.generation; }
};

/// The process-wide slot table behind every handle.
class HandleTable {
public:
    enum class Kind : uint8_t { Empty, Object, Component };

    static HandleId Allocate(Kind kind, void* target);
    /// Takes a slot now and binds its target later (used while copying a tree).
    static HandleId Reserve(Kind kind) { return Allocate(kind, nullptr); }
    static void Bind(HandleId id, void* target);
    static void Release(HandleId id);
    static void* Lookup(HandleId id, Kind kind) {
        if (id.index == 0 || id.index >= slots().size()) return nullptr;
        const Slot& s = slots()[id.index];
        return (s.generation == id.generation && s.kind == kind) ? s.target : nullptr;
    }
    static Kind KindOf(HandleId id) {
        if (id.index == 0 || id.index >= slots().size()) return Kind::Empty;
        const Slot& s = slots()[id.index];
        return s.generation == id.generation ? s.kind : Kind::Empty;
    }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        Kind kind = Kind::Empty;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

/// While alive, copied handles that point into the map are rewritten to the mapped handle.
class HandleRemapScope {
public:
    explicit HandleRemapScope(const std::unordered_map<HandleId, HandleId, HandleIdHash>& map);
    ~HandleRemapScope();
    HandleRemapScope(const HandleRemapScope&) = delete;
    HandleRemapScope& operator=(const HandleRemapScope&) = delete;
    static HandleId Apply(HandleId id);

private:
    const std::unordered_map<HandleId, HandleId, HandleIdHash>* previous_;
};

HandleId HandleOf(const GameObject* o);
HandleId HandleOf(const Component* c);

/// A weak, generational reference to a scene object or a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? HandleOf(target) : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}
    Ref(const Ref& other) : id_(HandleRemapScope::Apply(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = HandleRemapScope::Apply(other.id_);
        return *this;
    }
    static Ref FromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* get() const {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<T*>(static_cast<GameObject*>(HandleTable::Lookup(id_, HandleTable::Kind::Object)));
        } else {
            return static_cast<T*>(static_cast<Component*>(HandleTable::Lookup(id_, HandleTable::Kind::Component)));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    HandleId id_;
};

}  // namespace hh
