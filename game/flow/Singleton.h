#pragma once

#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

// Base of the managers that exist once. T names itself with a static TypeName. The instance is
// held as a Ref, so one that has been destroyed reads as absent at once, also across runtimes.
template <typename T>
class Singleton {
public:
    // The scene's object of the type, or a new one named after the type.
    static T* Instance() {
        if (T* found = Existing()) {
            return found;
        }
        engine::GameObject& object =
            engine::GameObject::Create(std::string(T::TypeName) + "_Singleton");
        instance = &object.AddComponent<T>();
        return instance.get();
    }

    // The scene's object of the type, or null; never makes one.
    static T* Existing() {
        if (!instance && engine::Runtime::Exists()) {
            auto found = engine::FindObjectsOfType<T>();
            if (!found.empty()) {
                instance = found.front();
            }
            if (found.size() > 1) {
                LogDuplicate();
            }
        }
        return instance.get();
    }

    static bool Exists() { return Existing() != nullptr; }

protected:
    // False when another instance is already there (it stays).
    static bool HandleOnAwake(T* passedInstance) {
        if (instance) {
            LogDuplicate();
            return false;
        }
        instance = passedInstance;
        return true;
    }
    static void HandleOnDestroy(T* passedInstance) {
        if (instance.get() == passedInstance) {
            instance = nullptr;
        }
    }

private:
    static void LogDuplicate() {
        engine::Log::Error("Theres more than one " + std::string(T::TypeName) + " in the scene.");
    }

    static inline engine::Ref<T> instance;
};
