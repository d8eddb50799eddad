#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reads one content file whole and parses it as JSON. On failure `problem` says what went wrong
// ("cannot be opened", "is not valid JSON (at byte 12)"), for the caller to name the file.
class ContentFile {
public:
    static std::optional<std::string> ReadText(const std::string& path, std::string& problem);
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& problem);
};
