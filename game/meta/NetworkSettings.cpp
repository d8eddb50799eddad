/*
 * Reads the "network" object of a settings file in two passes: Check gathers the faults as texts,
 * and Load copies the fields only when there are none. The copying therefore relies on Check for
 * the presence and type of each required field, and a new required field needs a test there first.
 * A file without the object passes the check and yields the struct's default values.
 */
#include "game/meta/NetworkSettings.h"

#include "engine/net/HttpAddress.h"
#include "game/board/ContentFile.h"

namespace {

constexpr const char* TimeServicePath = "/api/ip";

// The path of a web address, without query or fragment; empty when it has none.
std::string PathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (slash == std::string::npos) {
        return {};
    }
    // Without a query or fragment the search returns npos; the count is then still larger than the
    // text, and substr stops at its end.
    return url.substr(slash, url.find_first_of("?#", slash) - slash);
}

// Check and Load both resolve the file through here, so the path tested is the path stored.
std::filesystem::path CaPath(const std::string& value, const std::filesystem::path& folder) {
    const std::filesystem::path path(value);
    return path.is_absolute() ? path : folder / path;
}

// Adds at most one fault for a field. The type is tested before the address because
// get<std::string> throws on a value that is not a string.
void CheckAddress(const nlohmann::json& network, const std::string& where, const char* field,
                  std::vector<std::string>& faults) {
    auto found = network.find(field);
    if (found == network.end()) {
        faults.push_back(where + field + ": is missing");
    } else if (!found->is_string()) {
        faults.push_back(where + field + ": must be a text");
    } else if (!engine::HttpAddress::IsWeb(found->get<std::string>())) {
        faults.push_back(where + field + ": must be an https: or http: address");
    }
}

// Left out or empty means the service is not used.
void CheckOptionalAddress(const nlohmann::json& network, const std::string& where,
                          const char* field, std::vector<std::string>& faults) {
    auto found = network.find(field);
    if (found == network.end()) {
        return;
    }
    if (!found->is_string()) {
        faults.push_back(where + field + ": must be a text");
    } else if (!found->get<std::string>().empty() &&
               !engine::HttpAddress::IsWeb(found->get<std::string>())) {
        faults.push_back(where + field + ": must be empty or an https: or http: address");
    }
}

}  // namespace

std::vector<std::string> NetworkSettings::Check(const nlohmann::json& settings,
                                                const std::string& sourceName,
                                                const std::filesystem::path& contentFolder) {
    std::vector<std::string> faults;
    auto network = settings.find("network");
    if (network == settings.end()) {
        return faults;
    }
    const std::string where = sourceName + ": network.";
    if (!network->is_object()) {
        // Nothing inside can be examined when it is not an object, so this fault is returned
        // alone.
        return {sourceName + ": network: must be an object"};
    }
    for (const auto& [name, value] : network->items()) {
        // Unknown names are faults so that a misspelt field is not silently ignored. A misspelt
        // required field is reported twice, as unknown here and as missing below.
        if (name != "timeServiceUrl" && name != "probeUrl" && name != "caFile" &&
            name != "internetCheck" && name != "collectorUrl" && name != "remoteConfigUrl") {
            faults.push_back(where + name + ": is not a known field");
        }
    }
    CheckAddress(*network, where, "timeServiceUrl", faults);
    auto time = network->find("timeServiceUrl");
    // The comparison is exact, so a trailing slash is refused too. It runs apart from
    // CheckAddress, and a text that is no web address can earn both faults.
    if (time != network->end() && time->is_string() &&
        PathOf(time->get<std::string>()) != TimeServicePath) {
        faults.push_back(where + "timeServiceUrl: the path must be " + TimeServicePath);
    }
    CheckAddress(*network, where, "probeUrl", faults);
    auto ca = network->find("caFile");
    if (ca == network->end()) {
        faults.push_back(where + "caFile: is missing");
    } else if (!ca->is_string()) {
        faults.push_back(where + "caFile: must be a text");
    } else if (!ca->get<std::string>().empty()) {
        // With an error code the file test returns false on a file system failure instead of
        // throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(CaPath(ca->get<std::string>(), contentFolder),
                                              error)) {
            faults.push_back(where + "caFile: is not a readable file");
        }
    }
    CheckOptionalAddress(*network, where, "collectorUrl", faults);
    CheckOptionalAddress(*network, where, "remoteConfigUrl", faults);
    auto check = network->find("internetCheck");
    if (check == network->end()) {
        faults.push_back(where + "internetCheck: is missing");
    } else if (!check->is_boolean()) {
        faults.push_back(where + "internetCheck: must be true or false");
    }
    return faults;
}

// Appends to errors and leaves what the caller already gathered there.
std::optional<NetworkSettings> NetworkSettings::Load(const std::filesystem::path& settingsFile,
                                                     std::vector<std::string>& errors) {
    engine::Result<nlohmann::json> settings =
        ContentFile::Read(settingsFile.string(), ContentFile::SettingsLimit);
    if (!settings.Ok()) {
        errors.insert(errors.end(), settings.Errors().begin(), settings.Errors().end());
        return std::nullopt;
    }
    const nlohmann::json& json = settings.Value();
    const std::filesystem::path folder = settingsFile.parent_path();
    // This must come before Check: find on a JSON array returns end, which Check would take for a
    // left-out "network" object, and the file would pass with the defaults.
    if (!json.is_object()) {
        errors.push_back(settingsFile.string() + ": must hold a JSON object");
        return std::nullopt;
    }
    std::vector<std::string> faults = Check(json, settingsFile.string(), folder);
    if (!faults.empty()) {
        errors.insert(errors.end(), faults.begin(), faults.end());
        return std::nullopt;
    }
    NetworkSettings result;
    auto network = json.find("network");
    if (network == json.end()) {
        return result;
    }
    result.timeServiceUrl = (*network)["timeServiceUrl"].get<std::string>();
    result.probeUrl = (*network)["probeUrl"].get<std::string>();
    const std::string ca = (*network)["caFile"].get<std::string>();
    // An empty value has to stay empty, because CaPath would turn it into the settings folder
    // itself.
    result.caFile = ca.empty() ? std::string() : CaPath(ca, folder).string();
    result.internetCheck = (*network)["internetCheck"].get<bool>();
    // The two optional addresses may be absent even after a clean check, so they are read with an
    // empty text as fallback.
    result.collectorUrl = network->value("collectorUrl", std::string());
    result.remoteConfigUrl = network->value("remoteConfigUrl", std::string());
    return result;
}
