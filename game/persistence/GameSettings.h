#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's settings from content/settings.json: the encryption key and IV, which a build may
// replace by COASTER_ENCRYPTION_KEY and COASTER_ENCRYPTION_IV (neither is ever logged), and the
// privacy policy's address, which must be an https: address with a host.
class GameSettings {
public:
    // Nothing, with the reason in problem, when the file is missing, is not JSON, or holds an
    // unusable key, IV or address.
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
    const std::string& PrivacyPolicyUrl() const { return privacyPolicyUrl; }

private:
    std::string encryptionKey;
    std::string encryptionIv;
    std::string privacyPolicyUrl;
};
