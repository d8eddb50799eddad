/*
 * Turns the JSON chest table into a ChestConfig, or into a list of messages when anything in it is
 * wrong. LoadFile reads the text and hands it to LoadText, which parses it and goes down through
 * ReadKind and ReadRewardLine. The readers at each level are given the same fault list, so one
 * load can report many mistakes instead of stopping at the first. Only unreadable text, a failed
 * parse or a root that is not an object ends the load early. The order of the drop chances is
 * checked last, once the kinds have been read.
 */
#include "game/meta/ChestConfigLoader.h"

#include <array>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"

namespace {

using nlohmann::json;

ChestConfigLoadResult Failed(std::vector<std::string> errors) {
    ChestConfigLoadResult result;
    result.errors = std::move(errors);
    return result;
}

std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// A number from low to high, both included.
std::optional<float> Fraction(const json& object, JsonFieldReader& reader, std::string_view key,
                              double low, double high) {
    auto member = object.find(key);
    if (member == object.end()) {
        reader.Fault(key, "is missing");
        return std::nullopt;
    }
    if (!member->is_number()) {
        reader.Fault(key, "must be a number");
        return std::nullopt;
    }
    const double value = member->get<double>();
    // NaN is neither below low nor above high, so the two comparisons alone would let it through.
    if (!std::isfinite(value) || value < low || value > high) {
        reader.Fault(key, "must lie between " + Number(low) + " and " + Number(high));
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// An empty result from reader.Int is passed on as it is; the range is tested only on a number that
// was read.
std::optional<std::int32_t> Amount(JsonFieldReader& reader, std::string_view key) {
    std::optional<std::int32_t> value = reader.Int(key);
    if (value && (*value < 0 || *value > ChestConfigLoader::MaxAmount)) {
        reader.Fault(key, "must lie between 0 and " + std::to_string(ChestConfigLoader::MaxAmount));
        return std::nullopt;
    }
    return value;
}

// Appends one reward to the list, or nothing when a field is bad. It keeps reading after a bad
// field so that the faults of the whole line are gathered in one pass.
void ReadRewardLine(const json& line, const std::string& path, std::vector<RecordFault>& faults,
                    std::vector<ChestReward>& rewards) {
    JsonFieldReader reader(line, path, faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return;
    }
    reader.RejectUnknown({"rewardType", "lowerRange", "upperRange", "probability"});
    ChestReward reward;
    // Tracks the faults that the optionals below cannot show: a bad reward type and a reversed
    // range.
    bool sound = true;
    if (std::optional<std::string> name = reader.String("rewardType")) {
        if (std::optional<RewardType> type = ParseRewardType(*name)) {
            reward.rewardType = *type;
        } else {
            reader.Fault("rewardType",
                         Quoted(*name) + " is not a reward (Empty, BasicCurrency, Powerup, Gems)");
            sound = false;
        }
    } else {
        sound = false;
    }
    std::optional<std::int32_t> lower = Amount(reader, "lowerRange");
    std::optional<std::int32_t> upper = Amount(reader, "upperRange");
    std::optional<float> probability = Fraction(line, reader, "probability", 0.0, 1.0);
    // Compared only when both ends were read, so a missing end does not also bring a message about
    // order. Equal ends are allowed and give a fixed amount.
    if (lower && upper && *upper < *lower) {
        reader.Fault("upperRange", "must not be below lowerRange (" + std::to_string(*lower) + ")");
        sound = false;
    }
    if (!sound || !lower || !upper || !probability) {
        return;
    }
    reward.lowerRange = *lower;
    reward.upperRange = *upper;
    reward.probability = *probability;
    rewards.push_back(reward);
}

// True when the kind's drop chance was read.
bool ReadKind(const json& kind, const std::string& path, std::vector<RecordFault>& faults,
              ChestConfig::Kind& into, float& dropChance) {
    JsonFieldReader reader(kind, path, faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return false;
    }
    reader.RejectUnknown({"unlockDuration", "dropChance", "chestRewards"});
    // A bad duration becomes 0 here just so reading can go on; the recorded fault makes LoadText
    // throw the table away.
    into.unlockDuration =
        Fraction(kind, reader, "unlockDuration", 0.0, ChestConfigLoader::MaxUnlockSeconds)
            .value_or(0.0f);
    // The optional is kept until the return because dropChance alone cannot tell a written 0 from
    // a chance that could not be read.
    std::optional<float> chance = Fraction(kind, reader, "dropChance", 0.0, 1.0);
    dropChance = chance.value_or(0.0f);
    const json* lines = reader.List("chestRewards");
    // A null list skips the loop. The index goes into the path, so a fault in the third line is
    // reported under a path ending in [2].
    for (std::size_t i = 0; lines && i < lines->size(); ++i) {
        ReadRewardLine((*lines)[i],
                       reader.FieldPath("chestRewards") + "[" + std::to_string(i) + "]", faults,
                       into.chestRewards);
    }
    return chance.has_value();
}

}  // namespace

ChestConfigLoadResult ChestConfigLoader::LoadFile(const std::string& path) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        return Failed(text.Errors());
    }
    return LoadText(text.Value(), path);
}

ChestConfigLoadResult ChestConfigLoader::LoadText(std::string_view text,
                                                  const std::string& sourceName) {
    // The document below is a reference into this result, which therefore has to live until the
    // function ends.
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        return Failed(parsed.Errors());
    }
    const json& document = parsed.Value();
    std::vector<RecordFault> faults;
    JsonFieldReader top(document, "", faults);
    if (!top.IsObject()) {
        return Failed({sourceName + ": must hold an object with a \"chests\" object"});
    }
    top.RejectUnknown({"chests"});
    ChestConfigLoadResult result;
    auto kinds = document.find("chests");
    if (kinds == document.end()) {
        top.Fault("chests", "is missing");
    } else if (!kinds->is_object()) {
        top.Fault("chests", "must be an object with Common, Rare and Legendary");
    } else {
        JsonFieldReader kindsReader(*kinds, "chests", faults);
        // Marks the kinds whose chance is real. Those missing or unreadable stay false and are
        // left out of the order check.
        std::array<bool, ChestTypeCount> chanceRead{};
        kindsReader.RejectUnknown({"Common", "Rare", "Legendary"});
        // Starts at 1, so entry 0 keeps its defaults: no unlock time, no rewards and a threshold
        // of 0.
        for (int k = 1; k < ChestTypeCount; ++k) {
            const auto type = static_cast<ChestType>(k);
            const std::string name = ChestTypeName(type);
            auto kind = kinds->find(name);
            if (kind == kinds->end()) {
                kindsReader.Fault(name, "is missing");
                continue;
            }
            chanceRead[static_cast<std::size_t>(k)] =
                ReadKind(*kind, kindsReader.FieldPath(name), faults,
                         result.config.chests[static_cast<std::size_t>(k)],
                         result.config.chestsDropChance[static_cast<std::size_t>(k)]);
        }
        // Thresholds are tested rarest first, so a rarer kind's above a commoner one's would
        // hide the commoner kind.
        for (int k = 2; k < ChestTypeCount; ++k) {
            // An unread chance is stored as 0, and comparing with it would blame the rarer
            // neighbour for a mistake that is not its own.
            if (!chanceRead[static_cast<std::size_t>(k)] ||
                !chanceRead[static_cast<std::size_t>(k - 1)]) {
                continue;
            }
            const float rarer = result.config.chestsDropChance[static_cast<std::size_t>(k)];
            const float commoner = result.config.chestsDropChance[static_cast<std::size_t>(k - 1)];
            // With 0.5 for the commoner kind and 0.6 for the rarer, every roll up to 0.5 would
            // stop at the rarer one first. Comparing neighbours is enough: if each is no higher
            // than the one before, the whole row is in order.
            if (rarer > commoner) {
                kindsReader.Fault(ChestTypeName(static_cast<ChestType>(k)) + ".dropChance",
                                  "must not be above " +
                                      ChestTypeName(static_cast<ChestType>(k - 1)) +
                                      ".dropChance (" + Number(commoner) + ")");
            }
        }
    }
    // The source name goes in front here, once for all faults, so the readers need to know only
    // the path inside the document.
    for (const RecordFault& fault : faults) {
        result.errors.push_back(sourceName + ": " + fault.field + ": " + fault.message);
    }
    if (!result.Ok()) {
        // Some kinds may have been read well before a fault turned up. Resetting drops them, so a
        // failed load carries no half-filled table.
        result.config = ChestConfig{};
    }
    return result;
}
