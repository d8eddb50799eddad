#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Where the game asks for the time and probes the network: the "network" object of
// content/settings.json. A missing object keeps these shipped values; a present one must be
// whole and sound.
struct NetworkSettings {
    // Must end in the path /api/ip; its utc_datetime member is read.
    std::string timeServiceUrl = "https://worldtimeapi.org/api/ip";
    std::string probeUrl = "https://www.google.com/";
    // A PEM file of the only authorities trusted instead of the system's store (for tests);
    // empty for the system's store. A relative path is taken from the content folder.
    std::string caFile;
    // Where analytics batches are posted; empty (or left out of the file): no collector, the
    // events stay queued.
    std::string collectorUrl;
    // Where the remote values are fetched; empty (or left out): none, the defaults or the cache
    // of an earlier run apply.
    std::string remoteConfigUrl;
    // Whether InternetCheck probes at all (and so whether its offline panel can show).
    bool internetCheck = true;

    // Every fault of the "network" object of a settings file, each naming the file and field.
    static std::vector<std::string> Check(const nlohmann::json& settings,
                                          const std::string& sourceName,
                                          const std::filesystem::path& contentFolder);
    // The settings of the file, or nothing with every fault in errors.
    static std::optional<NetworkSettings> Load(const std::filesystem::path& settingsFile,
                                               std::vector<std::string>& errors);
};
