#pragma once
// A handle to a scene object, a component or an interface a component implements. It reads as empty
// once its target is destroyed; it never dangles. Callers check it before use:
//     if (auto* player = target.get()) player->Kill();
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: allow `ref = nullptr`
    Ref(T* target) { reset(target); }  // NOLINT: taking a handle from a live pointer is the point
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT: upcasts are implicit
        reset(other.get());
    }

    T* get() const { return ptr_ && Object::find(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when both name the same target (two empty handles are equal).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    ObjectId id() const { return id_; }
    // The pointer held at creation, even if the target has gone since; only for identity comparisons.
    const void* key() const { return ptr_; }

private:
    void reset(T* target) {
        ptr_ = target;
        id_ = {};
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) object = target;
        else object = dynamic_cast<const Object*>(target);
        if (!object) ptr_ = nullptr;
        else id_ = object->objectId();
    }

    T* ptr_ = nullptr;
    ObjectId id_;
};

// Handle from a pointer of a type that only a cast can reach (an interface from a component).
template <class T, class U>
Ref<T> refCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine
