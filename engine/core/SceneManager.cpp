/*
 * Passes each static call on to the scene loader of the current Runtime, without which
 * Runtime::Current stops the program.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    Runtime::Current().scenes().Register(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Runtime::Current().scenes().IsRegistered(name);
}

void SceneManager::LoadScene(const std::string& name) {
    Runtime::Current().scenes().Request(name);
}

void SceneManager::ReloadActiveScene() {
    Runtime::Current().scenes().RequestReload();
}

// The reference points into the loader: its text changes with the next load, and it must not
// outlive the Runtime.
const std::string& SceneManager::ActiveSceneName() {
    return Runtime::Current().scenes().ActiveName();
}

}  // namespace engine
