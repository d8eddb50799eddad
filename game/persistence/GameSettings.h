#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The game's settings from content/settings.json. The encryption key and IV may be replaced
// for a build by COASTER_ENCRYPTION_KEY and COASTER_ENCRYPTION_IV. Neither is ever logged.
class GameSettings {
public:
    // Nothing, with the reason in problem, when the file is missing, is not JSON, or holds an
    // unusable key or IV.
    static std::optional<GameSettings> Load(const std::filesystem::path& file,
                                            std::string* problem);

    const std::string& EncryptionKey() const { return encryptionKey; }
    const std::string& EncryptionIv() const { return encryptionIv; }

private:
    std::string encryptionKey;
    std::string encryptionIv;
};
