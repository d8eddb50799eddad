#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/StandInAdProfile.h"

// Reads content/ads-profile.json, how the stand-in ad providers behave (format in docs/ads.md).
// Every message names the file and the field; nothing is returned when anything is wrong.
class AdsProfileLoader {
public:
    static std::optional<engine::StandInAdProfile> LoadFile(const std::string& path,
                                                            std::vector<std::string>& errors);
    static std::optional<engine::StandInAdProfile> LoadText(std::string_view text,
                                                            const std::string& sourceName,
                                                            std::vector<std::string>& errors);
};
