/*
 * Keeps scene builders by name and at most one pending load. Request and RequestReload only store
 * a name, so a later request in the frame replaces an earlier one; LoadPending then clears the old
 * scene and runs the builder.
 */
#include "engine/core/SceneLoader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"

namespace engine {

void SceneLoader::Register(const std::string& name, SceneManager::Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("A scene needs a name and a builder");
        return;
    }
    builders[name] = std::move(builder);
}

bool SceneLoader::IsRegistered(const std::string& name) const {
    return builders.contains(name);
}

void SceneLoader::Request(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    pending = name;
}

void SceneLoader::RequestReload() {
    if (active.empty()) {
        Log::Error("No scene is loaded, so there is none to reload");
        return;
    }
    pending = active;
}

void SceneLoader::LoadPending(World& world) {
    if (!pending) {
        return;
    }
    std::string name = std::move(*pending);
    // Emptied before any hook or builder runs, so a load they ask for is kept for the next
    // LoadPending.
    pending.reset();
    world.DestroyNonPersistentRoots();
    world.DestroyPending();
    // Set before building, so the builder sees its own scene as active, and it stays so if the
    // builder throws.
    active = name;
    // A copy, so a builder that registers scenes cannot pull itself from under its own feet.
    SceneManager::Builder builder = builders.at(name);
    SafeCall(builder, [&] { return "Building scene '" + name + "'"; });
}

}  // namespace engine
