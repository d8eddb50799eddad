#include "game/board/ContentFile.h"

#include <fstream>
#include <sstream>

std::optional<std::string> ContentFile::ReadText(const std::string& path, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> ContentFile::ParseJson(std::string_view text, std::string& problem) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        problem = "is not valid JSON (at byte " + std::to_string(error.byte) + ")";
        return std::nullopt;
    }
}
