#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The live instances of a component type, in creation order, so the renderer finds what to
// draw without searching the whole scene. A component adds itself when made and removes itself
// when destroyed.
template <typename T>
class InstanceList {
public:
    void Add(T* item) { list.push_back(item); }
    void Remove(T* item) { std::erase(list, item); }
    const std::vector<T*>& items() const { return list; }

private:
    std::vector<T*> list;
};

}  // namespace engine
