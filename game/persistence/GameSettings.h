#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's settings from content/settings.json. The encryption key and IV may be replaced
// for a build by COASTER_ENCRYPTION_KEY and COASTER_ENCRYPTION_IV. Neither is ever logged.
class GameSettings {
public:
    // Nothing, with the reason in problem, when the file is missing, is not JSON, or holds an
    // unusable key or IV.
    static std::optional<GameSettings> Load(const std::filesystem::path& file,
                                            std::string* problem);
    static std::optional<GameSettings> LoadText(std::string_view text,
                                                const std::string& sourceName,
                                                std::string* problem);

    // Every fault of the file itself, each naming the file and the field (the environment's
    // replacements are not looked at, and no value is ever quoted); empty when it is sound.
    static std::vector<std::string> CheckFile(const std::filesystem::path& file);
    static std::vector<std::string> CheckText(std::string_view text, const std::string& sourceName);

    const std::string& EncryptionKey() const { return encryptionKey; }
    const std::string& EncryptionIv() const { return encryptionIv; }

private:
    std::string encryptionKey;
    std::string encryptionIv;
};
