#include "game/ads/AdsProfileLoader.h"

#include <algorithm>

#include "game/ads/JsonNumber.h"
#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"

namespace {

using nlohmann::json;

// Upper limit for all the durations read through ReadSeconds. The fault message there spells the
// same limit out as 600, so the two have to change together.
constexpr double LongestSeconds = 600.0;

// Returns empty both for an absent key and for a bad value, but only the bad value records a
// fault. Callers can therefore just keep their default on empty, and LoadText still rejects the
// profile.
std::optional<double> ReadSeconds(JsonFieldReader& reader, const json& object,
                                  std::string_view key) {
    auto member = object.find(key);
    if (member == object.end()) {
        return std::nullopt;
    }
    auto seconds = JsonNumberIn(*member, 0.0, LongestSeconds);
    if (!seconds) {
        reader.Fault(key, "must be a number of seconds from 0 to 600");
    }
    return seconds;
}

// "always", "never" or a chance from 0 to 1.
void ReadFill(JsonFieldReader& reader, const json& object, float& into) {
    // Both words become ordinary chances, 1 and 0, so the profile needs no separate mode. A value
    // such as 0.25 is stored as it is, and an absent key leaves the inherited chance.
    auto member = object.find("fill");
    if (member == object.end()) {
        return;
    }
    if (member->is_string() && member->get<std::string>() == "always") {
        into = 1.0f;
    } else if (member->is_string() && member->get<std::string>() == "never") {
        into = 0.0f;
    } else if (auto chance = JsonNumberIn(*member, 0.0, 1.0)) {
        into = static_cast<float>(*chance);
    } else {
        reader.Fault("fill", "must be \"always\", \"never\" or a chance from 0 to 1");
    }
}

// A direct unit names the currency of its value, a mediation unit the network serving it.
void ReadUnit(const json& object, const std::string& path, bool direct, engine::StandInUnit& unit,
              std::vector<RecordFault>& faults) {
    // The unit arrives already holding its defaults, and each step below overwrites a field only
    // when its key gives a valid value. This is what lets a named unit inherit from anyUnit.
    JsonFieldReader reader(object, path, faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return;
    }
    // The two kinds differ in one key only: "currency" for direct units, "network" for mediation
    // units. Both keys are still read further down, so this list is what tells the kinds apart.
    if (direct) {
        reader.RejectUnknown(
            {"fill", "latencySeconds", "errorCode", "showFails", "value", "currency"});
    } else {
        reader.RejectUnknown(
            {"fill", "latencySeconds", "errorCode", "showFails", "value", "network"});
    }
    ReadFill(reader, object, unit.fill);
    if (auto seconds = ReadSeconds(reader, object, "latencySeconds")) {
        unit.latencySeconds = static_cast<float>(*seconds);
    }
    if (auto code = reader.Int("errorCode", false)) {
        unit.errorCode = *code;
    }
    if (auto fails = reader.Bool("showFails", false)) {
        unit.showFails = *fails;
    }
    // Zero is a valid amount. It is kept apart from an absent key, which leaves the inherited
    // value alone.
    if (auto member = object.find("value"); member != object.end()) {
        if (auto value = JsonNumberIn(*member, 0.0, 1000.0)) {
            unit.value = *value;
        } else {
            reader.Fault("value", "must be an amount from 0 to 1000");
        }
    }
    if (auto currency = reader.String("currency", false)) {
        // The length and the letters are both checked: "USD" passes, while "usd" and "EURO" are
        // faults. Only the form is tested, not whether such a currency exists.
        const bool code =
            currency->size() == 3 && std::all_of(currency->begin(), currency->end(),
                                                 [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!code) {
            reader.Fault("currency", "must be a currency code of three capital letters");
        } else {
            unit.currency = *currency;
        }
    }
    if (auto network = reader.String("network", false)) {
        if (network->empty()) {
            reader.Fault("network", "must name the serving network");
        } else {
            unit.network = *network;
        }
    }
}

// Reads one provider section into a profile that already holds defaults. An absent section is no
// fault and leaves that provider as it was.
void ReadProvider(const json& document, std::string_view key, bool direct,
                  engine::StandInProviderProfile& provider, std::vector<RecordFault>& faults) {
    auto member = document.find(key);
    if (member == document.end()) {
        return;
    }
    const json& object = *member;
    JsonFieldReader reader(object, std::string(key), faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return;
    }
    reader.RejectUnknown({"answers", "initSeconds", "anyUnit", "units"});
    if (auto answers = reader.Bool("answers", false)) {
        provider.answers = *answers;
    }
    if (auto seconds = ReadSeconds(reader, object, "initSeconds")) {
        provider.initSeconds = static_cast<float>(*seconds);
    }
    if (!direct) {
        provider.anyUnit.network = "AppLovin";
    }
    // Has to run before the units are read, because each of them is copied from anyUnit as it
    // stands at that moment.
    if (auto any = object.find("anyUnit"); any != object.end()) {
        ReadUnit(*any, reader.FieldPath("anyUnit"), direct, provider.anyUnit, faults);
    }
    auto units = object.find("units");
    if (units == object.end()) {
        return;
    }
    if (!units->is_object()) {
        reader.Fault("units", "must be an object of unit ids");
        return;
    }
    for (const auto& [id, unit] : units->items()) {
        // Copies the default by value, so nothing read for one unit reaches the next. If anyUnit
        // has errorCode 3 and fill 0.5, a unit holding only "fill": "never" ends with errorCode 3
        // and fill 0.
        engine::StandInUnit read = provider.anyUnit;
        // The unit's id closes the path, so a fault tells which unit it belongs to.
        ReadUnit(unit, reader.FieldPath("units") + "." + id, direct, read, faults);
        // Stored even when ReadUnit recorded a fault; the half-read unit never gets out, because
        // LoadText then drops the whole profile.
        provider.units[id] = read;
    }
}

}  // namespace

std::optional<engine::StandInAdProfile> AdsProfileLoader::LoadFile(
    const std::string& path, std::vector<std::string>& errors) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        // Adds the read errors after whatever the caller's list already holds.
        errors.insert(errors.end(), text.Errors().begin(), text.Errors().end());
        return std::nullopt;
    }
    return LoadText(text.Value(), path, errors);
}

std::optional<engine::StandInAdProfile> AdsProfileLoader::LoadText(
    std::string_view text, const std::string& sourceName, std::vector<std::string>& errors) {
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        errors.insert(errors.end(), parsed.Errors().begin(), parsed.Errors().end());
        return std::nullopt;
    }
    const json& document = parsed.Value();
    std::vector<RecordFault> faults;
    JsonFieldReader top(document, "", faults);
    if (!top.IsObject()) {
        errors.push_back(sourceName + ": must hold an object");
        return std::nullopt;
    }
    top.RejectUnknown({"closeAfterSeconds", "watchSeconds", "consent", "direct", "mediation"});
    engine::StandInAdProfile profile;
    // Set before any section is read, so mediation has a network name even when the file has no
    // "mediation" section and ReadProvider returns early.
    profile.mediation.anyUnit.network = "AppLovin";
    if (auto seconds = ReadSeconds(top, document, "closeAfterSeconds")) {
        profile.closeAfterSeconds = static_cast<float>(*seconds);
    }
    if (auto seconds = ReadSeconds(top, document, "watchSeconds")) {
        profile.watchSeconds = static_cast<float>(*seconds);
    }
    // A consent section of the wrong type is recorded without returning, so the provider sections
    // below are still checked in the same load.
    if (auto consent = document.find("consent"); consent != document.end()) {
        JsonFieldReader reader(*consent, "consent", faults);
        if (!reader.IsObject()) {
            reader.Fault("", "must be an object");
        } else {
            reader.RejectUnknown({"required", "formAvailable"});
            if (auto required = reader.Bool("required", false)) {
                profile.consentRequired = *required;
            }
            if (auto available = reader.Bool("formAvailable", false)) {
                profile.consentFormAvailable = *available;
            }
        }
    }
    // The flag chooses which unit keys are accepted; both calls append to the same fault list,
    // direct before mediation.
    ReadProvider(document, "direct", true, profile.direct, faults);
    ReadProvider(document, "mediation", false, profile.mediation, faults);
    for (const RecordFault& fault : faults) {
        errors.push_back(sourceName + ": " + fault.field + ": " + fault.message);
    }
    // Tests the faults of this load and not the errors list, which may carry messages from before
    // the call.
    if (!faults.empty()) {
        return std::nullopt;
    }
    return profile;
}
