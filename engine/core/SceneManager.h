#pragma once

#include <functional>
#include <string>

namespace engine {

// Scenes are built by registered builders (the code counterpart of a scene file). Loading one
// (also the active one again) happens at the end of the frame: every object not marked
// persistent is destroyed with its hooks, then the builder runs. Several loads asked for in one
// frame: the last one wins. Unknown names are refused with an error. Registrations belong to the
// current Runtime.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static void LoadScene(const std::string& name);
    static void ReloadActiveScene();
    // Empty until the first load has taken effect.
    static const std::string& ActiveSceneName();
};

}  // namespace engine
