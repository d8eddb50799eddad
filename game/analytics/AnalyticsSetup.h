#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}

// Puts the analytics pipeline, the two wrappers and the remote-configuration reader on the
// "Systems" object, with the durable queue in the data folder (empty: the platform's folder for
// the game). The remote values come from the values file, else (on the network) from the
// settings' address; with neither the reader gives up after its tries. On the network with a
// collector address the queued events are delivered.
class AnalyticsSetup {
public:
    static void Install(engine::GameObject& systems, const std::filesystem::path& dataFolder,
                        const std::filesystem::path& remoteValuesFile);
};
