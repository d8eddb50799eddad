/*
 * Applies single-cell edits to a level record, keeping three parts in step: the passenger list,
 * the spawner list and the string of cell characters. The public edits find entries through
 * LevelQuery, change the lists, and call SetChar when the cell's kind has to follow. Each reports
 * through EditResult whether the record changed, often with a message for the designer. No state
 * is held between calls; everything lives in the record passed in.
 */
#include "game/authoring/LevelCellEdits.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/authoring/LevelQuery.h"
#include "game/flow/AppConstants.h"

namespace {

std::string OutsideMessage(const LevelConfig& config, std::int32_t row, std::int32_t col) {
    return LevelQuery::CellText(row, col) + " is outside the level (" +
           std::to_string(config.rowCount) + " × " + std::to_string(config.colCount) + ")";
}

// A building may go where nothing else stands and the level has room.
bool FreeForBuilding(const LevelConfig& config, IntTuple cell) {
    // Item1 is the row and Item2 the column. A spawner at the board's edge has a side outside the
    // level, which the first test rejects. The cell's character is not looked at, so a Closed cell
    // counts as free.
    return LevelQuery::InsideLevel(config, cell.Item1, cell.Item2) &&
           !LevelQuery::PersonAt(config, cell.Item1, cell.Item2) &&
           !LevelQuery::SpawnerAt(config, cell.Item1, cell.Item2) &&
           !LevelQuery::BuildingOwnerAt(config, cell.Item1, cell.Item2);
}

}  // namespace

// The row and column must lie inside the level. With 3 columns, (0, 3) would land on index 3,
// which is cell (1, 0); the index test below only stops writes past the end of the string.
void LevelCellEdits::SetChar(LevelConfig& config, std::int32_t row, std::int32_t col,
                             char16_t value) {
    const auto size = static_cast<std::size_t>(std::max(config.rowCount, 0)) *
                      static_cast<std::size_t>(std::max(config.colCount, 0));
    if (!config.gridValues) {
        config.gridValues = std::u16string();
    }
    if (config.gridValues->size() < size) {
        // Only ever lengthens the string. In a 2 by 3 level, "OO" becomes "OOCCCC", after which
        // writing cell (1, 0) replaces the character at index 3.
        config.gridValues->resize(size, AppConstants::CloseNodeChar);
    }
    const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(config.colCount) +
                       static_cast<std::size_t>(col);
    if (index < config.gridValues->size()) {
        (*config.gridValues)[index] = value;
    }
}

EditResult LevelCellEdits::SetCellKind(LevelConfig& config, std::int32_t row, std::int32_t col,
                                       NodeType kind) {
    if (!LevelQuery::InsideLevel(config, row, col)) {
        return EditResult::Unchanged(OutsideMessage(config, row, col));
    }
    // The branches below may touch a list, the characters or both, so a full copy is compared
    // afterwards instead of tracking each change.
    const LevelConfig before = config;
    switch (kind) {
        case NodeType::Open:
            if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
                // Copied, because the erase below destroys the entry that owns the queue. Of a
                // queue A, B, C only A stays, as a passenger on the cell; B and C are dropped. An
                // empty queue leaves the cell without a passenger.
                const std::vector<ColorName> colors = config.spawnerNodesList[*spawner].personList;
                config.spawnerNodesList.erase(config.spawnerNodesList.begin() +
                                              static_cast<std::ptrdiff_t>(*spawner));
                if (!colors.empty()) {
                    config.personList.emplace_back(colors.front(), row, col);
                }
            }
            SetChar(config, row, col, AppConstants::OpenNodeChar);
            break;
        case NodeType::Spawner:
            // Returns its own result, so the comparison at the end does not apply to new spawners.
            return MakeSpawner(config, row, col);
        case NodeType::Closed:
            if (auto person = LevelQuery::PersonAt(config, row, col)) {
                config.personList.erase(config.personList.begin() +
                                        static_cast<std::ptrdiff_t>(*person));
            }
            // The whole queue goes with the entry; unlike opening, closing keeps no front
            // passenger.
            if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
                config.spawnerNodesList.erase(config.spawnerNodesList.begin() +
                                              static_cast<std::ptrdiff_t>(*spawner));
            }
            SetChar(config, row, col, AppConstants::CloseNodeChar);
            break;
        case NodeType::SpawnerVisual:
            return EditResult::Unchanged("A building cell comes from its spawner's direction");
    }
    if (!LevelQuery::Same(before, config)) {
        return EditResult::Changed();
    }
    // Looked up only when the edit made no difference, so that the designer learns why if a
    // building stands there.
    if (std::optional<std::string> refusal = BuildingRefusal(config, row, col)) {
        return EditResult::Unchanged(*refusal);
    }
    return EditResult::Unchanged();
}

// Changes nothing itself. An empty result means no building stands on the cell; otherwise the text
// names the spawner that owns it.
std::optional<std::string> LevelCellEdits::BuildingRefusal(const LevelConfig& config,
                                                           std::int32_t row, std::int32_t col) {
    const std::optional<std::size_t> owner = LevelQuery::BuildingOwnerAt(config, row, col);
    if (!owner) {
        return std::nullopt;
    }
    const SpawnerNode& spawner = config.spawnerNodesList[*owner];
    return LevelQuery::CellText(row, col) + " holds the building of the spawner at " +
           LevelQuery::CellText(spawner.row, spawner.column) +
           "; turn or remove the spawner to free it";
}

EditResult LevelCellEdits::MakeSpawner(LevelConfig& config, std::int32_t row, std::int32_t col) {
    // An existing spawner keeps its queue and direction.
    if (LevelQuery::SpawnerAt(config, row, col)) {
        return EditResult::Unchanged();
    }
    std::vector<ColorName> colors;
    if (auto person = LevelQuery::PersonAt(config, row, col)) {
        // The colour is read before the erase, since the index no longer refers to this passenger
        // afterwards.
        colors.push_back(config.personList[*person].personColorName);
        config.personList.erase(config.personList.begin() + static_cast<std::ptrdiff_t>(*person));
    }
    constexpr std::array<Direction, 4> preference{Direction::Down, Direction::Left,
                                                  Direction::Right, Direction::Up};
    SpawnerNode spawner(row, col, Direction::Down, std::move(colors));
    // The direction is set on the spawner first because BuildingCell works from it. If a passenger
    // stands on the Down side and Left is outside the level, Right is taken when free. The reset
    // at the end of each pass means Down remains when no side is free.
    for (Direction direction : preference) {
        spawner.spawnerVisualDirection = direction;
        if (FreeForBuilding(config, LevelQuery::BuildingCell(spawner))) {
            break;
        }
        spawner.spawnerVisualDirection = Direction::Down;
    }
    // Kept for the message, as the spawner is moved into the list on the next line.
    const Direction chosen = spawner.spawnerVisualDirection;
    config.spawnerNodesList.push_back(std::move(spawner));
    SetChar(config, row, col, AppConstants::SpawnerNodeChar);
    return EditResult::Changed("New spawner at " + LevelQuery::CellText(row, col) + ", building " +
                               std::string(NameOf(chosen)));
}

EditResult LevelCellEdits::PaintColor(LevelConfig& config, std::int32_t row, std::int32_t col,
                                      ColorName color) {
    if (!LevelQuery::InsideLevel(config, row, col)) {
        return EditResult::Unchanged(OutsideMessage(config, row, col));
    }
    // Null and values without a name are refused before they can reach a queue or a passenger.
    if (color == ColorName::Null || NameOf(color).empty()) {
        return EditResult::Unchanged("Choose one of the ten colours");
    }
    // Comes before the comparison used for passengers: adding to a queue is always a change, even
    // when the colour repeats the last one.
    if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
        config.spawnerNodesList[*spawner].personList.push_back(color);
        return EditResult::Changed();
    }
    if (std::optional<std::string> refusal = BuildingRefusal(config, row, col)) {
        return EditResult::Unchanged(*refusal);
    }
    const LevelConfig before = config;
    if (auto person = LevelQuery::PersonAt(config, row, col)) {
        config.personList[*person].personColorName = color;
    } else {
        config.personList.emplace_back(color, row, col);
    }
    SetChar(config, row, col, AppConstants::OpenNodeChar);
    // Painting a passenger in the colour they already have, on a cell that is already Open, counts
    // as unchanged.
    return LevelQuery::Same(before, config) ? EditResult::Unchanged() : EditResult::Changed();
}

// Leaves the cell's kind alone: an erased passenger leaves an Open cell, and an emptied spawner
// remains a spawner.
EditResult LevelCellEdits::Erase(LevelConfig& config, std::int32_t row, std::int32_t col) {
    if (auto spawner = LevelQuery::SpawnerAt(config, row, col)) {
        std::vector<ColorName>& colors = config.spawnerNodesList[*spawner].personList;
        if (colors.empty()) {
            return EditResult::Unchanged("The spawner at " + LevelQuery::CellText(row, col) +
                                         " is already empty");
        }
        // Takes from the end where PaintColor adds, so after painting A and then B, one erase
        // leaves A.
        colors.pop_back();
        return EditResult::Changed();
    }
    if (auto person = LevelQuery::PersonAt(config, row, col)) {
        config.personList.erase(config.personList.begin() + static_cast<std::ptrdiff_t>(*person));
        return EditResult::Changed();
    }
    return EditResult::Unchanged("Nobody stands at " + LevelQuery::CellText(row, col));
}

EditResult LevelCellEdits::ToggleTutorial(LevelConfig& config, std::int32_t row, std::int32_t col) {
    // Spawner queues hold bare colours with no such flag, so only entries of the passenger list
    // can be marked.
    auto person = LevelQuery::PersonAt(config, row, col);
    if (!person) {
        return EditResult::Unchanged("Only a passenger on the board can be a tutorial passenger");
    }
    PersonElement& element = config.personList[*person];
    element.isTutorialRequirement = !element.isTutorialRequirement;
    // The flag has already been flipped, so the message describes the new state.
    return EditResult::Changed(LevelQuery::CellText(row, col) +
                               (element.isTutorialRequirement ? " is now" : " is no longer") +
                               " a tutorial passenger");
}
