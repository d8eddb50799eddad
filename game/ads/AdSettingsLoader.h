#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdSettings.h"

// Reads content/ad-ids.json, the ad manager's settings (format in docs/ads.md). Every message
// names the file and the field; nothing is returned when anything is wrong.
class AdSettingsLoader {
public:
    static constexpr std::size_t SdkKeyLength = 86;

    static std::optional<AdSettings> LoadFile(const std::string& path,
                                              std::vector<std::string>& errors);
    static std::optional<AdSettings> LoadText(std::string_view text, const std::string& sourceName,
                                              std::vector<std::string>& errors);
};
