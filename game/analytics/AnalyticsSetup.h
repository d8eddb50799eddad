#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}

// Puts the analytics pipeline, the two wrappers and the remote-configuration reader on the
// "Systems" object, with the durable queue in the data folder (empty: the platform's folder for
// the game). Without a values file the reader has no service yet and gives up after its tries.
class AnalyticsSetup {
public:
    static void Install(engine::GameObject& systems, const std::filesystem::path& dataFolder,
                        const std::filesystem::path& remoteValuesFile);
};
