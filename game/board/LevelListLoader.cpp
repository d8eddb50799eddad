/*
 * Turns the JSON text of a level list into level records and messages, going on after a bad entry
 * so that one run reports as many faults as it can. LoadFile fetches the text and hands it to
 * LoadText, which checks the outer shape and then passes the records one by one through ReadLevel.
 * The reading helpers share one fault list per record: they append to it and leave out what they
 * could not read. LevelValidator judges a whole record only while that list is still empty, and a
 * single message anywhere keeps the playable levels empty.
 */
#include "game/board/LevelListLoader.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"
#include "game/board/LevelValidator.h"

namespace {

using nlohmann::json;

// An empty result comes with exactly one new fault, so a caller can skip the entry without
// reporting it again.
std::optional<ColorName> ReadColor(const json& value, const std::string& field,
                                   std::vector<RecordFault>& faults) {
    if (!value.is_string()) {
        faults.push_back({field, "must be a colour name"});
        return std::nullopt;
    }
    auto color = ParseColorName(value.get<std::string>());
    if (!color) {
        faults.push_back({field, Quoted(value.get<std::string>()) + " is not a colour"});
    }
    return color;
}

// Entries count from 0, so the third passenger is named "personList[2]", while the level numbers
// in the messages count from 1.
std::string Indexed(const std::string& field, std::size_t index) {
    std::string text = field;
    text.append("[").append(std::to_string(index)).append("]");
    return text;
}

// A list longer than its bound is refused before any of it is read.
bool WithinBound(const json* list, const std::string& field, std::size_t limit, const char* things,
                 std::vector<RecordFault>& faults) {
    // The list must not be null here; callers test that first.
    if (auto fault = LevelValidator::TooMany(list->size(), limit, things)) {
        faults.push_back({field, *fault});
        return false;
    }
    return true;
}

// A null or overlong list gives no colours. A bad entry is left out, so the result can be shorter
// than the list: when entry 1 of three is unreadable, entries 0 and 2 come back side by side.
// Positions in the result can be relied on only when no fault was added.
std::vector<ColorName> ReadColorList(const json* list, const std::string& field, std::size_t limit,
                                     const char* things, std::vector<RecordFault>& faults) {
    std::vector<ColorName> colors;
    if (!list || !WithinBound(list, field, limit, things, faults)) {
        return colors;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto color = ReadColor((*list)[i], Indexed(field, i), faults)) {
            colors.push_back(*color);
        }
    }
    return colors;
}

// The optional "position" cache must agree with row and column.
void CheckPositionCache(JsonFieldReader& reader, const json& record, std::int32_t row,
                        std::int32_t column) {
    auto it = record.find("position");
    if (it == record.end()) {
        return;
    }
    // The size is tested before the two look-ups because indexing a const JSON array past its end
    // is undefined.
    bool matches = it->is_array() && it->size() == 2 && JsonInt32((*it)[0]) == row &&
                   JsonInt32((*it)[1]) == column;
    if (!matches) {
        reader.Fault("position", "must be [row, column], here [" + std::to_string(row) + ", " +
                                     std::to_string(column) + "]");
    }
}

// Appends each passenger whose colour, row and column could be read. A position that disagrees is
// reported but does not drop the passenger, and a tutorial flag without a value counts as false.
void ReadPersons(const json* list, std::vector<PersonElement>& persons,
                 std::vector<RecordFault>& faults) {
    if (!list ||
        !WithinBound(list, "personList", LevelValidator::MaxPassengers, "passengers", faults)) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& record = (*list)[i];
        JsonFieldReader reader(record, Indexed("personList", i), faults);
        // Only this entry is given up; the loop goes on so that faults in later ones are reported
        // in the same run.
        if (!reader.IsObject()) {
            reader.Fault("", "must be an object");
            continue;
        }
        reader.RejectUnknown(
            {"personColorName", "position", "row", "column", "isTutorialRequirement"});
        auto colorText = reader.String("personColorName");
        std::optional<ColorName> color;
        if (colorText) {
            color = ParseColorName(*colorText);
            if (!color) {
                reader.Fault("personColorName", Quoted(*colorText) + " is not a colour");
            }
        }
        auto row = reader.Int("row");
        auto column = reader.Int("column");
        auto tutorial = reader.Bool("isTutorialRequirement", false);
        if (row && column) {
            CheckPositionCache(reader, record, *row, *column);
        }
        if (color && row && column) {
            persons.emplace_back(*color, *row, *column, tutorial.value_or(false));
        }
    }
}

// Stricter than ReadPersons: a spawner is also dropped when its queue or its position cache has a
// fault, since a queue with gaps would send out the wrong passengers.
void ReadSpawners(const json* list, std::vector<SpawnerNode>& spawners,
                  std::vector<RecordFault>& faults) {
    if (!list ||
        !WithinBound(list, "spawnerNodesList", LevelValidator::MaxSpawners, "spawners", faults)) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& record = (*list)[i];
        JsonFieldReader reader(record, Indexed("spawnerNodesList", i), faults);
        if (!reader.IsObject()) {
            reader.Fault("", "must be an object");
            continue;
        }
        reader.RejectUnknown({"position", "row", "column", "spawnerVisualDirection", "personList"});
        auto row = reader.Int("row");
        auto column = reader.Int("column");
        auto directionText = reader.String("spawnerVisualDirection");
        std::optional<Direction> direction;
        if (directionText) {
            direction = ParseDirection(*directionText);
            if (!direction) {
                reader.Fault("spawnerVisualDirection",
                             Quoted(*directionText) + " is not Up, Down, Left or Right");
            }
        }
        // Counted after row, column and direction, which are tested by their own values below.
        // With 2 faults here, one bad colour in the queue makes 3 and the spawner is left out.
        std::size_t faultsBefore = faults.size();
        auto colors = ReadColorList(reader.List("personList"), reader.FieldPath("personList"),
                                    LevelValidator::MaxSpawnerQueue, "passengers", faults);
        if (row && column) {
            CheckPositionCache(reader, record, *row, *column);
        }
        if (row && column && direction && faults.size() == faultsBefore) {
            spawners.emplace_back(*row, *column, *direction, std::move(colors));
        }
    }
}

// Widens the text one byte to one character, which holds only for ASCII. Whether the letters are
// the permitted ones is not checked here.
std::optional<std::u16string> ReadGridValues(JsonFieldReader& reader) {
    auto text = reader.String("gridValues");
    if (!text) {
        return std::nullopt;
    }
    std::u16string values;
    values.reserve(text->size());
    // The unsigned type matters: where plain char is signed, bytes from 0x80 up would be negative
    // and pass the test below.
    for (unsigned char c : *text) {
        if (c >= 0x80) {
            reader.Fault("gridValues", "holds a character that is not one of O, C, S");
            return std::nullopt;
        }
        values.push_back(static_cast<char16_t>(c));
    }
    return values;
}

// Reads one record; the faults name fields relative to the record.
LevelConfig ReadLevel(const json& record, std::vector<RecordFault>& faults) {
    LevelConfig config;
    JsonFieldReader reader(record, "", faults);
    if (!reader.IsObject()) {
        faults.push_back({"level", "must be an object"});
        return config;
    }
    reader.RejectUnknown({"rowCount", "colCount", "personList", "spawnerNodesList",
                          "vehicleColorSequence", "gridValues"});
    // A count without a value becomes 0, so a faulty record can still be returned as far as it was
    // read.
    config.rowCount = reader.Int("rowCount").value_or(0);
    config.colCount = reader.Int("colCount").value_or(0);
    ReadPersons(reader.List("personList", false), config.personList, faults);
    ReadSpawners(reader.List("spawnerNodesList", false), config.spawnerNodesList, faults);
    config.vehicleColorSequence =
        ReadColorList(reader.List("vehicleColorSequence"), "vehicleColorSequence",
                      LevelValidator::MaxCars, "cars", faults);
    config.gridValues = ReadGridValues(reader);
    return config;
}

// For failures before any record is read: levels and records both stay empty.
LevelListLoadResult Failed(std::vector<std::string> errors) {
    LevelListLoadResult result;
    result.errors = std::move(errors);
    return result;
}

LevelListLoadResult Failed(const std::string& sourceName, const std::string& message) {
    return Failed({sourceName + ": " + message});
}

}  // namespace

LevelListLoadResult LevelListLoader::LoadFile(const std::string& path) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::LevelListLimit);
    if (!text.Ok()) {
        return Failed(text.Errors());
    }
    return LoadText(text.Value(), path);
}

LevelListLoadResult LevelListLoader::LoadText(std::string_view text,
                                              const std::string& sourceName) {
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        return Failed(parsed.Errors());
    }
    // Refers into parsed, as does the iterator taken from it below, so parsed must live until the
    // records are read.
    const json& document = parsed.Value();
    if (!document.is_object()) {
        return Failed(sourceName, "must hold an object with a \"levels\" list");
    }
    auto levels = document.find("levels");
    if (levels == document.end() || !levels->is_array()) {
        return Failed(sourceName, "levels: must be a list of level records");
    }
    if (levels->empty()) {
        return Failed(sourceName, "levels: holds no level");
    }
    LevelListLoadResult result;
    // An unknown key does not stop the reading, but its message alone is enough to withhold the
    // levels.
    for (const auto& [key, value] : document.items()) {
        if (key != "levels") {
            result.errors.push_back(sourceName + ": " + key + ": is not a known field");
        }
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        std::vector<RecordFault> faults;
        LevelConfig config = ReadLevel((*levels)[i], faults);
        // The validator sees only completely read records; otherwise entries left out above could
        // cause misleading follow-up faults.
        if (faults.empty()) {
            faults = LevelValidator::CheckRecord(config);
        }
        for (const RecordFault& fault : faults) {
            result.errors.push_back(sourceName + ": level " + std::to_string(i + 1) + ": " +
                                    fault.field + ": " + fault.message);
        }
        // Pushed for faulty records too, so that index i in both lists stays level i + 1.
        result.recordFaulty.push_back(!faults.empty());
        result.records.push_back(std::move(config));
    }
    if (result.Ok()) {
        // Copied, not moved, because records must stay filled beside levels.
        result.levels = result.records;
    }
    return result;
}
