#pragma once

#include <functional>
#include <string>

namespace engine {

// Scenes are built by registered builders. Loading one (also the active one again) happens at the
// end of the frame: every object not marked persistent is destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static void LoadScene(const std::string& name);
    static void ReloadActiveScene();
    static const std::string& ActiveSceneName();
};

}  // namespace engine
