#include "game/persistence/GameSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/persistence/AdvancedEncryptor.h"

namespace {

// The value of one secret: the environment's when set, else the file's.
std::optional<std::string> ReadSecret(const nlohmann::json& settings,
                                      const std::filesystem::path& file, const char* field,
                                      const char* variable, std::string* problem) {
    if (const char* overridden = std::getenv(variable)) {
        if (auto wrong = AdvancedEncryptor::CheckSecret(overridden)) {
            *problem = std::string(variable) + " " + *wrong;
            return std::nullopt;
        }
        return std::string(overridden);
    }
    std::string where = file.string() + ": encryption." + field;
    const nlohmann::json* encryption =
        settings.contains("encryption") ? &settings["encryption"] : nullptr;
    if (!encryption || !encryption->is_object() || !encryption->contains(field)) {
        *problem = where + " is missing";
        return std::nullopt;
    }
    const nlohmann::json& value = (*encryption)[field];
    if (!value.is_string()) {
        *problem = where + " must be a text";
        return std::nullopt;
    }
    std::string text = value.get<std::string>();
    if (auto wrong = AdvancedEncryptor::CheckSecret(text)) {
        *problem = where + " " + *wrong;
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<GameSettings> GameSettings::Load(const std::filesystem::path& file,
                                               std::string* problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *problem = "Cannot read the settings file " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        *problem = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    std::optional<std::string> key =
        ReadSecret(settings, file, "key", "COASTER_ENCRYPTION_KEY", problem);
    if (!key) {
        return std::nullopt;
    }
    std::optional<std::string> iv =
        ReadSecret(settings, file, "iv", "COASTER_ENCRYPTION_IV", problem);
    if (!iv) {
        return std::nullopt;
    }
    GameSettings result;
    result.encryptionKey = std::move(*key);
    result.encryptionIv = std::move(*iv);
    return result;
}
