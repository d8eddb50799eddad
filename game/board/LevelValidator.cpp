/*
 * Turns a level record into a list of faults, each a field path with a message, and leaves the
 * record unchanged. The checks run in stages: list lengths come first and end the run when one is
 * over its limit, which bounds the loops after them; then sizes and positions are held against the
 * whole board. CheckRecord goes on to cell characters, the level's own rows and columns, colours
 * and shared cells only when that layout stage found nothing, so those later checks can rely on a
 * usable size and a grid that is present.
 */
#include "game/board/LevelValidator.h"

#include <map>
#include <string>

namespace {

// Row 3 and column 2 give "(3, 2)", counted from zero like the positions in the record.
std::string Cell(std::int32_t row, std::int32_t column) {
    std::string text(1, '(');
    text.append(std::to_string(row)).append(", ").append(std::to_string(column)).append(")");
    return text;
}

std::string PersonField(std::size_t i) {
    return "personList[" + std::to_string(i) + "]";
}
std::string SpawnerField(std::size_t i) {
    return "spawnerNodesList[" + std::to_string(i) + "]";
}

// The limits are counts, so the last valid index is one below them: with 16 rows, row 15 is inside
// and row 16 is not.
bool Inside(std::int32_t row, std::int32_t column, std::int32_t rows, std::int32_t columns) {
    return row >= 0 && column >= 0 && row < rows && column < columns;
}

// Here rows and columns are the largest size allowed, so a smaller level passes. The two counts
// are tested separately, and a record wrong in both gets two faults.
void CheckSize(const LevelConfig& config, std::int32_t rows, std::int32_t columns,
               std::vector<RecordFault>& faults) {
    if (config.rowCount < 1 || config.rowCount > rows) {
        faults.push_back({"rowCount", "must be 1 to " + std::to_string(rows) + ", not " +
                                          std::to_string(config.rowCount)});
    }
    if (config.colCount < 1 || config.colCount > columns) {
        faults.push_back({"colCount", "must be 1 to " + std::to_string(columns) + ", not " +
                                          std::to_string(config.colCount)});
    }
}

void CheckGridValuesLength(const LevelConfig& config, std::vector<RecordFault>& faults) {
    if (!config.gridValues) {
        faults.push_back({"gridValues", "is missing"});
        return;
    }
    // Widened before multiplying, because CheckSize reports a bad count without stopping this
    // check, and two huge counts would overflow 32 bits.
    auto expected = static_cast<std::int64_t>(config.rowCount) * config.colCount;
    // A product of zero or less is skipped, since CheckSize has already reported the count behind
    // it. With 8 rows and 6 columns the grid must hold 48 cells, so 47 is a fault.
    if (expected > 0 && static_cast<std::int64_t>(config.gridValues->size()) != expected) {
        faults.push_back({"gridValues", "has " + std::to_string(config.gridValues->size()) +
                                            " cells, rowCount × colCount is " +
                                            std::to_string(expected)});
    }
}

// Serves both the board and the smaller level; `area` only changes the wording of the message.
void CheckInsideArea(const std::string& field, std::int32_t row, std::int32_t column,
                     std::int32_t rows, std::int32_t columns, const std::string& area,
                     std::vector<RecordFault>& faults) {
    if (!Inside(row, column, rows, columns)) {
        faults.push_back({field, Cell(row, column) + " is outside the " + area + " (" +
                                     std::to_string(rows) + " × " + std::to_string(columns) + ")"});
    }
}

// The record stores the spawner's own cell; the building's cell is worked out from it by adding
// the direction's row and column offset. An offset of (-1, 0) from row 0 gives row -1, which is a
// fault.
void CheckBuildings(const LevelConfig& config, std::int32_t rows, std::int32_t columns,
                    std::vector<RecordFault>& faults) {
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        const SpawnerNode& spawner = config.spawnerNodesList[i];
        auto offset = AppConstants::TraversalOffset(spawner.spawnerVisualDirection);
        // Without an offset there is no building cell to test, so the loop reports the direction
        // and moves on.
        if (!offset) {
            faults.push_back({SpawnerField(i) + ".spawnerVisualDirection", "is not a direction"});
            continue;
        }
        std::int32_t row = spawner.row + offset->Item1;
        std::int32_t column = spawner.column + offset->Item2;
        // A spawner that is itself outside the board is left to CheckInsideArea, so one wrong
        // position does not produce two faults.
        if (Inside(spawner.row, spawner.column, rows, columns) &&
            !Inside(row, column, rows, columns)) {
            faults.push_back({SpawnerField(i) + ".spawnerVisualDirection",
                              "puts the building at " + Cell(row, column) + ", outside the board"});
        }
    }
}

void CheckGridCharacters(const LevelConfig& config, std::vector<RecordFault>& faults) {
    if (!config.gridValues) {
        return;
    }
    const std::u16string& values = *config.gridValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        char16_t c = values[i];
        // A zero character passes as well as the three letters.
        if (c != AppConstants::OpenNodeChar && c != AppConstants::CloseNodeChar &&
            c != AppConstants::SpawnerNodeChar && c != 0) {
            // Cells are stored row by row: with 6 columns, index 17 is row 17 / 6 = 2 and column
            // 17 % 6 = 5. Without a positive column count the bare index is shown, which avoids
            // dividing by zero.
            std::string where = config.colCount > 0
                                    ? Cell(static_cast<std::int32_t>(i) / config.colCount,
                                           static_cast<std::int32_t>(i) % config.colCount)
                                    : std::to_string(i);
            faults.push_back({"gridValues", "cell " + where + " is not one of O, C, S"});
            // Stops at the first bad character, so a damaged grid adds one fault instead of one
            // per cell.
            return;
        }
    }
}

void CheckColors(const LevelConfig& config, std::vector<RecordFault>& faults) {
    for (std::size_t i = 0; i < config.personList.size(); ++i) {
        if (config.personList[i].personColorName == ColorName::Null) {
            faults.push_back({PersonField(i) + ".personColorName", "a passenger needs a colour"});
        }
    }
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        const auto& colors = config.spawnerNodesList[i].personList;
        for (std::size_t k = 0; k < colors.size(); ++k) {
            if (colors[k] == ColorName::Null) {
                faults.push_back({SpawnerField(i) + ".personList[" + std::to_string(k) + "]",
                                  "a passenger needs a colour"});
            }
        }
    }
    // The loop below finds nothing to object to in an empty list, so emptiness needs its own test.
    if (config.vehicleColorSequence.empty()) {
        faults.push_back({"vehicleColorSequence", "needs at least one car"});
    }
    for (std::size_t i = 0; i < config.vehicleColorSequence.size(); ++i) {
        if (config.vehicleColorSequence[i] == ColorName::Null) {
            faults.push_back(
                {"vehicleColorSequence[" + std::to_string(i) + "]", "a car needs a colour"});
        }
    }
}

// Passengers, spawner cells and spawner buildings each need a cell of their own.
void CheckOverlaps(const LevelConfig& config, std::vector<RecordFault>& faults) {
    // Maps each claimed cell to the field that claimed it first.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> owners;
    auto claim = [&](const std::string& field, std::int32_t row, std::int32_t column,
                     const std::string& what) {
        // emplace leaves an existing entry alone, so the first claimant stays the owner. If
        // personList[0], [1] and [2] share a cell, [1] and [2] are reported and both messages name
        // personList[0].
        auto [it, added] = owners.emplace(std::make_pair(row, column), field);
        if (!added) {
            faults.push_back({field, what + " at " + Cell(row, column) + " stands on the cell of " +
                                         it->second});
        }
    };
    for (std::size_t i = 0; i < config.personList.size(); ++i) {
        claim(PersonField(i), config.personList[i].row, config.personList[i].column,
              "the passenger");
    }
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        claim(SpawnerField(i), config.spawnerNodesList[i].row, config.spawnerNodesList[i].column,
              "the spawner");
    }
    // Buildings claim their cells after all the spawners have, so a building on another spawner's
    // cell is reported under the building's field, whichever spawner is listed first.
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        const SpawnerNode& spawner = config.spawnerNodesList[i];
        // A direction without an offset claims nothing here; CheckLayout has reported it already.
        if (auto offset = AppConstants::TraversalOffset(spawner.spawnerVisualDirection)) {
            claim(SpawnerField(i) + ".spawnerVisualDirection", spawner.row + offset->Item1,
                  spawner.column + offset->Item2, "the building");
        }
    }
}

void CheckCount(const std::string& field, std::size_t count, std::size_t limit, const char* things,
                std::vector<RecordFault>& faults) {
    if (auto fault = LevelValidator::TooMany(count, limit, things)) {
        faults.push_back({field, *fault});
    }
}

void CheckCounts(const LevelConfig& config, std::vector<RecordFault>& faults) {
    CheckCount("personList", config.personList.size(), LevelValidator::MaxPassengers, "passengers",
               faults);
    CheckCount("spawnerNodesList", config.spawnerNodesList.size(), LevelValidator::MaxSpawners,
               "spawners", faults);
    // Each queue is held to the limit on its own, and only its length is read.
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        CheckCount(SpawnerField(i) + ".personList", config.spawnerNodesList[i].personList.size(),
                   LevelValidator::MaxSpawnerQueue, "passengers", faults);
    }
    CheckCount("vehicleColorSequence", config.vehicleColorSequence.size(), LevelValidator::MaxCars,
               "cars", faults);
}

}  // namespace

// The limit itself is allowed: with a limit of 256, a count of 256 gives no message and 257 gives
// "holds 257 passengers, more than the 256 a level may have".
std::optional<std::string> LevelValidator::TooMany(std::size_t count, std::size_t limit,
                                                   const char* things) {
    if (count <= limit) {
        return std::nullopt;
    }
    return "holds " + std::to_string(count) + " " + things + ", more than the " +
           std::to_string(limit) + " a level may have";
}

std::vector<RecordFault> LevelValidator::CheckLayout(const LevelConfig& config, std::int32_t rows,
                                                     std::int32_t columns) {
    std::vector<RecordFault> faults;
    CheckCounts(config, faults);
    // Returning here keeps the position checks from walking over-long lists and adding a fault for
    // each entry.
    if (!faults.empty()) {
        return faults;
    }
    CheckSize(config, rows, columns, faults);
    CheckGridValuesLength(config, faults);
    for (std::size_t i = 0; i < config.personList.size(); ++i) {
        CheckInsideArea(PersonField(i), config.personList[i].row, config.personList[i].column, rows,
                        columns, "board", faults);
    }
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        CheckInsideArea(SpawnerField(i), config.spawnerNodesList[i].row,
                        config.spawnerNodesList[i].column, rows, columns, "board", faults);
    }
    CheckBuildings(config, rows, columns, faults);
    return faults;
}

std::vector<RecordFault> LevelValidator::CheckRecord(const LevelConfig& config) {
    std::vector<RecordFault> faults = CheckLayout(config);
    if (!faults.empty()) {
        return faults;
    }
    CheckGridCharacters(config, faults);
    // Second, narrower pass over the positions: row 9 fits a 16-row board but not a level of 8
    // rows. Buildings are not part of it; they are only held to the board.
    for (std::size_t i = 0; i < config.personList.size(); ++i) {
        CheckInsideArea(PersonField(i), config.personList[i].row, config.personList[i].column,
                        config.rowCount, config.colCount, "level", faults);
    }
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        CheckInsideArea(SpawnerField(i), config.spawnerNodesList[i].row,
                        config.spawnerNodesList[i].column, config.rowCount, config.colCount,
                        "level", faults);
    }
    CheckColors(config, faults);
    CheckOverlaps(config, faults);
    return faults;
}
