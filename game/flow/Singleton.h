#pragma once

#include <string>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Base of the managers that exist once. T names itself with a static TypeName.
template <typename T>
class Singleton {
public:
    // The scene's object of the type, or a new one named after the type.
    static T* Instance() {
        if (!instance) {
            auto found = engine::FindObjectsOfType<T>();
            if (!found.empty()) {
                instance = found.front();
            }
            if (found.size() > 1) {
                LogDuplicate();
            }
        }
        if (!instance) {
            engine::GameObject& object =
                engine::GameObject::Create(std::string(T::TypeName) + "_Singleton");
            instance = &object.AddComponent<T>();
        }
        return instance;
    }

    static bool Exists() { return instance != nullptr; }

protected:
    static void HandleOnAwake(T* passedInstance) {
        if (instance) {
            LogDuplicate();
            return;
        }
        instance = passedInstance;
    }
    static void HandleOnDestroy(T* passedInstance) {
        if (instance == passedInstance) {
            instance = nullptr;
        }
    }

private:
    static void LogDuplicate() {
        engine::Log::Error("Theres more than one " + std::string(T::TypeName) + " in the scene.");
    }

    static inline T* instance = nullptr;
};
