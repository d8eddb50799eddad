#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// The services higher layers keep per runtime (the tween manager, the physics registries, the
// preference store), so core owns them without knowing them. A service is made on first use
// and destroyed with the Runtime, after every object has gone, newest first: nothing started
// under one runtime survives into the next.
class RuntimeServices {
public:
    RuntimeServices() = default;
    ~RuntimeServices() { Clear(); }
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;

    // The service of type T, made now if there is none yet.
    template <typename T>
    T& Get() {
        if (T* found = Find<T>()) {
            return *found;
        }
        auto service = std::make_shared<T>();
        T& made = *service;
        entries.push_back({std::type_index(typeid(T)), std::move(service)});
        return made;
    }
    // The service of type T, or null when none was made.
    template <typename T>
    T* Find() const {
        for (const Entry& entry : entries) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.service.get());
            }
        }
        return nullptr;
    }
    // Destroys every service, newest first; one made meanwhile goes too.
    void Clear();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    std::vector<Entry> entries;
};

}  // namespace engine
