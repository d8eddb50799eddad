#pragma once

#include "engine/core/LifeToken.h"

namespace engine {

// A pointer to a GameObject or Component that reads as null once its target is destroyed,
// so a reference kept across frames or a scene reload can never dangle.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), watch(target ? target->Watch() : LifeWatch()) {}
    Ref(T& target) : Ref(&target) {}

    T* get() const { return watch.Alive() ? target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target = nullptr;
    LifeWatch watch;
};

}  // namespace engine
