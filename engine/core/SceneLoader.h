#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/SceneManager.h"

namespace engine {

class World;

// The registered scene builders of a runtime and the load waiting for the end of the frame.
class SceneLoader {
public:
    void Register(const std::string& name, SceneManager::Builder builder);
    bool IsRegistered(const std::string& name) const;
    void Request(const std::string& name);
    void RequestReload();
    const std::string& ActiveName() const { return active; }
    // At the end of the frame.
    void LoadPending(World& world);

private:
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::optional<std::string> pending;
    std::string active;
};

}  // namespace engine
