#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Finds the folder of the data shipped with the game.
class ContentPaths {
public:
    // $COASTER_CONTENT_DIR when set; else the first content/ folder beside the executable, one
    // or two levels above it; else ./content. Nothing, with the reason in problem, when none
    // exists.
    static std::optional<std::filesystem::path> Find(std::string* problem);
    static std::filesystem::path SettingsFile(const std::filesystem::path& contentFolder);
};
