/*
 * Reads the settings JSON in two ways that share the same fault helpers. Loading stops at the
 * first problem and gives a GameSettings only when the secrets and the address all pass; checking
 * collects the faults into a list and goes on. The file entry points read the text and hand it to
 * their text counterparts, with the path as the source name that starts each message. Loading lets
 * an environment variable stand in for a secret, while checking judges the file alone.
 */
#include "game/persistence/GameSettings.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/UrlOpener.h"
#include "game/board/ContentFile.h"
#include "game/meta/NetworkSettings.h"
#include "game/persistence/AdvancedEncryptor.h"

namespace {

// What is wrong with one secret of the file, if anything; the value itself is never quoted.
std::optional<std::string> FileSecretFault(const nlohmann::json& settings,
                                           const std::string& source, const char* field) {
    std::string where = source + ": encryption." + field;
    auto encryption = settings.find("encryption");
    if (encryption == settings.end() || !encryption->is_object() || !encryption->contains(field)) {
        return where + ": is missing";
    }
    // The contains test above has to come first: operator[] on a const JSON object does not
    // insert, and a missing name there is undefined behaviour.
    const nlohmann::json& value = (*encryption)[field];
    if (!value.is_string()) {
        return where + ": must be a text";
    }
    if (auto wrong = AdvancedEncryptor::CheckSecret(value.get<std::string>())) {
        return where + ": " + *wrong;
    }
    return std::nullopt;
}

// A content file decides what the game opens in the player's browser, so only a sound https:
// address is taken.
std::optional<std::string> PrivacyUrlFault(const nlohmann::json& settings,
                                           const std::string& source) {
    const std::string where = source + ": privacyPolicyUrl: ";
    auto url = settings.find("privacyPolicyUrl");
    if (url == settings.end()) {
        return where + "is missing";
    }
    if (!url->is_string()) {
        return where + "must be a text";
    }
    // get_ref borrows the text without copying it, but throws when the value is not a string, so
    // the type test has to stay above it.
    const std::string& text = url->get_ref<const std::string&>();
    std::string scheme = text.substr(0, text.find(':'));
    for (char& c : scheme) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "https" || text.find(':') == std::string::npos) {
        return where + "only https: addresses are accepted";
    }
    if (auto refusal = engine::UrlOpener::Refusal(text)) {
        return where + *refusal;
    }
    return std::nullopt;
}

// The value of one secret: the environment's when set, else the file's.
std::optional<std::string> ReadSecret(const nlohmann::json& settings, const std::string& source,
                                      const char* field, const char* variable,
                                      std::string* problem) {
    // A variable that is set but empty is still non-null, so it counts as set and goes to
    // CheckSecret. An unusable replacement ends the load; the file's value is not tried in its
    // place.
    if (const char* overridden = std::getenv(variable)) {
        if (auto wrong = AdvancedEncryptor::CheckSecret(overridden)) {
            *problem = std::string(variable) + ": " + *wrong;
            return std::nullopt;
        }
        // Returning here skips the file's field altogether, so a file without that secret still
        // loads when the variable supplies it.
        return std::string(overridden);
    }
    if (auto fault = FileSecretFault(settings, source, field)) {
        *problem = *fault;
        return std::nullopt;
    }
    // Both lookups and the conversion rely on FileSecretFault having found an object, the field
    // and a string in it.
    return settings["encryption"][field].get<std::string>();
}

std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& source,
                                          std::string* problem) {
    engine::Result<nlohmann::json> settings = ContentFile::ParseJson(text, source);
    if (!settings.Ok()) {
        *problem = settings.Errors().front();
        return std::nullopt;
    }
    // Valid JSON can also be an array or a number, such as [] or 3; the callers look fields up by
    // name, so only an object goes on.
    if (!settings.Value().is_object()) {
        *problem = source + ": must hold a JSON object";
        return std::nullopt;
    }
    // The result is local and about to end, so moving its value out spares a copy of the whole
    // JSON tree.
    return std::move(settings.Value());
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* problem) {
    engine::Result<std::string> text =
        ContentFile::ReadText(file.string(), ContentFile::SettingsLimit);
    if (!text.Ok()) {
        *problem = text.Errors().front();
        return std::nullopt;
    }
    return std::move(text.Value());
}

}  // namespace

std::optional<GameSettings> GameSettings::Load(const std::filesystem::path& file,
                                               std::string* problem) {
    std::optional<std::string> text = ReadFile(file, problem);
    if (!text) {
        return std::nullopt;
    }
    return LoadText(*text, file.string(), problem);
}

// Checks the key, then the IV, then the address, and returns at the first failure, so problem
// describes one fault even when the file has several. The network section is not examined here.
std::optional<GameSettings> GameSettings::LoadText(std::string_view text,
                                                   const std::string& sourceName,
                                                   std::string* problem) {
    std::optional<nlohmann::json> settings = ParseObject(text, sourceName, problem);
    if (!settings) {
        return std::nullopt;
    }
    std::optional<std::string> key =
        ReadSecret(*settings, sourceName, "key", "COASTER_ENCRYPTION_KEY", problem);
    if (!key) {
        return std::nullopt;
    }
    std::optional<std::string> iv =
        ReadSecret(*settings, sourceName, "iv", "COASTER_ENCRYPTION_IV", problem);
    if (!iv) {
        return std::nullopt;
    }
    if (auto fault = PrivacyUrlFault(*settings, sourceName)) {
        *problem = *fault;
        return std::nullopt;
    }
    GameSettings result;
    // PrivacyUrlFault returned nothing, which proves the field exists and is a string, so this
    // conversion cannot throw.
    result.privacyPolicyUrl = (*settings)["privacyPolicyUrl"].get<std::string>();
    result.encryptionKey = std::move(*key);
    result.encryptionIv = std::move(*iv);
    return result;
}

std::vector<std::string> GameSettings::CheckFile(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> text = ReadFile(file, &problem);
    if (!text) {
        return {problem};
    }
    // The path serves twice: as the start of each message, and as the source of the folder that
    // CheckText hands to NetworkSettings::Check.
    return CheckText(*text, file.string());
}

std::vector<std::string> GameSettings::CheckText(std::string_view text,
                                                 const std::string& sourceName) {
    std::string problem;
    std::optional<nlohmann::json> settings = ParseObject(text, sourceName, &problem);
    // Without a JSON object there are no fields to examine, so this one problem is the whole list.
    if (!settings) {
        return {problem};
    }
    std::vector<std::string> faults;
    // Names are compared exactly, so a misspelt "privacyPolicyURL" gives two faults: an unknown
    // field here and a missing one from PrivacyUrlFault. Loading ignores unknown names.
    for (const auto& [name, value] : settings->items()) {
        if (name != "encryption" && name != "network" && name != "privacyPolicyUrl") {
            faults.push_back(sourceName + ": " + name + ": is not a known field");
        }
    }
    auto encryption = settings->find("encryption");
    // A missing or non-object section is passed over here because FileSecretFault reports it
    // below, once for the key and once for the IV.
    if (encryption != settings->end() && encryption->is_object()) {
        for (const auto& [name, value] : encryption->items()) {
            if (name != "key" && name != "iv") {
                faults.push_back(sourceName + ": encryption." + name + ": is not a known field");
            }
        }
    }
    for (const char* field : {"key", "iv"}) {
        if (auto fault = FileSecretFault(*settings, sourceName, field)) {
            faults.push_back(*fault);
        }
    }
    for (std::string& fault : NetworkSettings::Check(
             *settings, sourceName, std::filesystem::path(sourceName).parent_path())) {
        faults.push_back(std::move(fault));
    }
    if (auto fault = PrivacyUrlFault(*settings, sourceName)) {
        faults.push_back(*fault);
    }
    return faults;
}
