/*
 * Holds a copyable callable of erased type in one fixed buffer, which contains either the callable
 * itself or a pointer to a heap copy. The constructor picks a static table of four functions made
 * for the stored type, and later calls, copies, moves and destruction go through that table. The
 * table pointer doubles as the empty flag, so it must be set exactly while the buffer holds
 * something to destroy.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature>
class TweenFunction;

// A callable like std::function that keeps callables of up to InlineSize bytes (a few pointers
// and values, or a whole std::function) inside itself, so starting a tween costs no allocation.
// Larger ones still work and live on the heap. Empty when made from nothing, a null pointer or
// an empty std::function; calling it empty throws std::bad_function_call.
template <typename R, typename... Args>
class TweenFunction<R(Args...)> {
public:
    static constexpr std::size_t InlineSize = 32;

    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}
    // Without the first condition a non-const TweenFunction would match this template better than
    // the copy constructor and end up wrapped inside another.
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, TweenFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...> &&
             std::is_copy_constructible_v<std::decay_t<F>>) TweenFunction(F&& f) {
        using Stored = std::decay_t<F>;
        // Function pointers and std::function can be null and are tested here; a lambda without
        // captures converts to bool as well and passes.
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(f)) {
                return;
            }
        }
        if constexpr (FitsInline<Stored>()) {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(f));
            table = &InlineTable<Stored>;
        } else {
            *reinterpret_cast<Stored**>(storage) = new Stored(std::forward<F>(f));
            table = &HeapTable<Stored>;
        }
    }

    TweenFunction(const TweenFunction& other) {
        if (other.table) {
            other.table->copy(storage, other.storage);
            table = other.table;
        }
    }
    TweenFunction(TweenFunction&& other) noexcept { TakeFrom(other); }
    TweenFunction& operator=(const TweenFunction& other) {
        if (this != &other) {
            // Copying first means a copy that throws leaves the present callable untouched; the
            // steps after it cannot throw.
            TweenFunction copy(other);
            Reset();
            TakeFrom(copy);
        }
        return *this;
    }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return table != nullptr; }

    // Const like std::function's: a mutable callable may still change its own state.
    R operator()(Args... args) const {
        if (!table) {
            throw std::bad_function_call();
        }
        return table->invoke(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    struct Table {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };

    template <typename F>
    static constexpr bool FitsInline() {
        // TakeFrom is noexcept, so a type whose move may throw goes to the heap, where a move only
        // hands over the pointer. With 8-byte pointers, a lambda capturing four fits in the 32
        // bytes; a fifth sends it to the heap.
        return sizeof(F) <= InlineSize && alignof(F) <= alignof(void*) &&
               std::is_nothrow_move_constructible_v<F>;
    }

    template <typename F>
    static constexpr Table InlineTable{
        [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* self) noexcept { static_cast<F*>(self)->~F(); },
    };

    // The buffer holds an owning F*. Moving copies just that pointer, so the source must forget
    // its table afterwards, or both would delete the object.
    template <typename F>
    static constexpr Table HeapTable{
        [](void* self, Args&&... args) -> R {
            return std::invoke(**static_cast<F**>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            *static_cast<F**>(to) = new F(**static_cast<F* const*>(from));
        },
        [](void* to, void* from) noexcept { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* self) noexcept { delete *static_cast<F**>(self); },
    };

    // This object must be empty beforehand: whatever the buffer held would be overwritten without
    // being destroyed.
    void TakeFrom(TweenFunction& other) noexcept {
        if (other.table) {
            other.table->move(storage, other.storage);
            table = std::exchange(other.table, nullptr);
        }
    }
    void Reset() noexcept {
        if (table) {
            std::exchange(table, nullptr)->destroy(storage);
        }
    }

    alignas(void*) unsigned char storage[InlineSize];
    const Table* table = nullptr;
};

}  // namespace engine
