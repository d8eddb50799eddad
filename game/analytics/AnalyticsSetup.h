#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}

// Puts the analytics pipeline and the two wrappers on the "Systems" object, with the durable
// queue in the data folder (empty: the platform's folder for the game).
class AnalyticsSetup {
public:
    static void Install(engine::GameObject& systems, const std::filesystem::path& dataFolder);
};
