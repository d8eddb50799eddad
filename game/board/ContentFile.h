#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

// Reads one content file whole and parses it as JSON. Anything but a regular file (a folder, a
// pipe, a device, a link to one) and any file larger than its kind may be is refused before a
// byte is read. Every message begins with the file's name: "levels.json: cannot be opened".
class ContentFile {
public:
    static constexpr std::size_t MiB = 1024 * 1024;
    // A level list may hold this much; every other content file a sixteenth of it.
    static constexpr std::size_t LevelListLimit = 16 * MiB;
    static constexpr std::size_t SettingsLimit = 1 * MiB;

    static engine::Result<std::string> ReadText(const std::string& path, std::size_t limit);
    static engine::Result<nlohmann::json> ParseJson(std::string_view text,
                                                    const std::string& sourceName);
    static engine::Result<nlohmann::json> Read(const std::string& path, std::size_t limit);
};
