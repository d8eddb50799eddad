/*
 * Turns the shop's JSON text into cards and gathers problems as it goes. LoadFile reads the text
 * and hands it to LoadText, where the field readers share one faults list with the loader, so a
 * single run can report several fields and cards. Any fault empties the cards at the end, so a
 * caller never gets part of a shop. Text that cannot be read or parsed, or whose top level is not
 * an object, stops earlier through Failed.
 */
#include "game/meta/SkinCatalogLoader.h"

#include <array>

#include <nlohmann/json.hpp>

#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"
#include "game/flow/AppConstants.h"

namespace {

using nlohmann::json;

SkinCatalogLoadResult Failed(std::vector<std::string> errors) {
    SkinCatalogLoadResult result;
    result.errors = std::move(errors);
    return result;
}

// Tries the numbers from 0 to SkinTypeCount - 1 against SkinTypeName, so the enum must stay
// without gaps from 0.
std::optional<SkinType> ParseSkinType(std::string_view text) {
    for (std::int32_t i = 0; i < SkinTypeCount; ++i) {
        if (text == SkinTypeName(static_cast<SkinType>(i))) {
            return static_cast<SkinType>(i);
        }
    }
    return std::nullopt;
}

// Characters as the card shows them: UTF-8 continuation bytes are not counted.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // The mask keeps the top two bits, and 10 there marks a continuation byte: the two bytes
        // C3 A9 of an accented e count once.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The colour is written only after all three parts pass, so a false return leaves the caller's
// value as it was. Alpha is set to 1.
bool ReadTrim(const json& value, engine::Color& color) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    std::array<float, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        const double part = value[i].get<double>();
        // Written as a negated range so that a NaN, which fails both comparisons, is refused as
        // well.
        if (!(part >= 0.0 && part <= 1.0)) {
            return false;
        }
        parts[i] = static_cast<float>(part);
    }
    color = {parts[0], parts[1], parts[2], 1.0f};
    return true;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // so would pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

SkinCatalogLoadResult SkinCatalogLoader::LoadFile(const std::string& path) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        return Failed(text.Errors());
    }
    return LoadText(text.Value(), path);
}

SkinCatalogLoadResult SkinCatalogLoader::LoadText(std::string_view text,
                                                  const std::string& sourceName) {
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        return Failed(parsed.Errors());
    }
    std::vector<RecordFault> faults;
    JsonFieldReader top(parsed.Value(), "", faults);
    if (!top.IsObject()) {
        return Failed({sourceName + ": must hold an object with a \"skins\" list"});
    }
    top.RejectUnknown({"skins"});
    SkinCatalogLoadResult result;
    const json* list = top.List("skins");
    if (list && list->empty()) {
        top.Fault("skins", "must list at least one skin");
    }
    std::array<bool, SkinTypeCount> seen{};
    // A null list skips the loop, and the faults gathered so far still reach the result.
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        JsonFieldReader reader((*list)[i], "skins[" + std::to_string(i) + "]", faults);
        if (!reader.IsObject()) {
            reader.Fault("", "must be an object");
            continue;
        }
        reader.RejectUnknown({"skin", "name", "price", "unlockedByDefault", "category", "trim"});
        // Counted after RejectUnknown, so the test at the end of the loop looks only at faults in
        // the fields read below.
        const std::size_t faultsBefore = faults.size();
        SkinCardData card;
        if (auto skin = reader.String("skin")) {
            std::optional<SkinType> type = ParseSkinType(*skin);
            if (!type) {
                reader.Fault(
                    "skin",
                    Quoted(*skin) + " is not a car skin (MatchBox, TheGoat, TheHook, TheFrog)");
            } else if (seen[static_cast<std::size_t>(*type)]) {
                reader.Fault("skin", *skin + " is listed twice");
            } else {
                // Marked before the other fields are read, so a second entry for the skin is a
                // duplicate even if the first one is faulty elsewhere.
                seen[static_cast<std::size_t>(*type)] = true;
                card.skinType = *type;
            }
        }
        if (auto name = reader.String("name")) {
            if (name->empty() || CharacterCount(*name) > MaxNameLength ||
                HasControlCharacter(*name)) {
                reader.Fault("name", "must be 1 to " + std::to_string(MaxNameLength) +
                                         " characters without control characters");
            }
            card.name = *name;
        }
        if (auto price = reader.Int("price")) {
            if (*price < 0) {
                reader.Fault("price", "must be 0 or more coins, not " + std::to_string(*price));
            }
            card.price = *price;
        }
        if (auto unlocked = reader.Bool("unlockedByDefault")) {
            card.unlockedByDefault = *unlocked;
        }
        if (auto category = reader.String("category")) {
            if (auto parsedCategory = ParseShopCategory(*category)) {
                card.category = *parsedCategory;
            } else {
                reader.Fault("category", Quoted(*category) + " is not Skins or Premium");
            }
        }
        auto trim = (*list)[i].find("trim");
        if (trim == (*list)[i].end()) {
            reader.Fault("trim", "is missing");
        } else if (!ReadTrim(*trim, card.trim)) {
            reader.Fault("trim", "must be three numbers from 0 to 1 (red, green, blue)");
        }
        if (faults.size() == faultsBefore) {
            result.cards.push_back(std::move(card));
        }
    }
    // Left out once there are faults: the worn skin's card may have been dropped for one of them,
    // and a message that it is not listed would mislead.
    if (list && !list->empty() && faults.empty()) {
        const SkinType worn = AppConstants::DefaultEquippedSkin;
        bool owned = false;
        for (const SkinCardData& card : result.cards) {
            owned = owned || (card.skinType == worn && card.unlockedByDefault);
        }
        if (!owned) {
            top.Fault("skins", SkinTypeName(worn) +
                                   ", which a new player's cars wear, must be listed with "
                                   "\"unlockedByDefault\": true");
        }
    }
    for (const RecordFault& fault : faults) {
        result.errors.push_back(sourceName + ": " + fault.field + ": " + fault.message);
    }
    // Cards that passed are dropped too, which keeps the result either complete or only messages.
    if (!result.Ok()) {
        result.cards.clear();
    }
    return result;
}
