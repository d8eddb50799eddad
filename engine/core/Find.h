#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// The components of type T on the loaded objects (persistent ones included), in object creation
// order. Destroyed ones never appear; objects inactive in the hierarchy only when asked.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (const auto& object : Runtime::Current().world().Objects()) {
        if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        object->AppendComponents(found);
    }
    return found;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& object : Runtime::Current().world().Objects()) {
        if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        if (T* component = object->template GetComponent<T>()) {
            return component;
        }
    }
    return nullptr;
}

}  // namespace engine
