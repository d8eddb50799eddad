/*
 * Answers questions about a level straight from its record, without building a board. The lookups
 * scan the person and spawner lists from the front, and KindAt combines them with the grid
 * characters to settle what a cell is. A spawner takes up two cells when its direction has an
 * offset: its own, and the neighbouring one where its building stands. Nothing is cached, so the
 * answers follow each edit of the record.
 */
#include "game/authoring/LevelQuery.h"

#include "game/flow/AppConstants.h"

bool LevelQuery::InsideLevel(const LevelConfig& config, std::int32_t row, std::int32_t col) {
    return row >= 0 && col >= 0 && row < config.rowCount && col < config.colCount;
}

std::optional<std::size_t> LevelQuery::PersonAt(const LevelConfig& config, std::int32_t row,
                                                std::int32_t col) {
    // With two persons on one cell the lower index wins. Any edit that inserts or erases entries
    // can make a returned index stale.
    for (std::size_t i = 0; i < config.personList.size(); ++i) {
        if (config.personList[i].row == row && config.personList[i].column == col) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LevelQuery::SpawnerAt(const LevelConfig& config, std::int32_t row,
                                                 std::int32_t col) {
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        if (config.spawnerNodesList[i].row == row && config.spawnerNodesList[i].column == col) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LevelQuery::BuildingOwnerAt(const LevelConfig& config, std::int32_t row,
                                                       std::int32_t col) {
    for (std::size_t i = 0; i < config.spawnerNodesList.size(); ++i) {
        // The building's cell is worked out from the spawner's position and direction each time,
        // as the record does not store it.
        if (BuildingCell(config.spawnerNodesList[i]) == IntTuple{row, col}) {
            return i;
        }
    }
    return std::nullopt;
}

IntTuple LevelQuery::BuildingCell(const SpawnerNode& spawner) {
    auto offset = AppConstants::TraversalOffset(spawner.spawnerVisualDirection);
    // A direction without an offset puts the building on the spawner's own cell. Otherwise the
    // offset is added: a spawner at (3, 2) with offset (-1, 0) has its building at (2, 2).
    if (!offset) {
        return {spawner.row, spawner.column};
    }
    return {spawner.row + offset->Item1, spawner.column + offset->Item2};
}

NodeType LevelQuery::KindAt(const LevelConfig& config, std::int32_t row, std::int32_t col) {
    if (!InsideLevel(config, row, col)) {
        return NodeType::Closed;
    }
    // The order of these tests is the precedence. A building covers a person or grid character on
    // its cell, but a spawner standing on that same cell wins over another spawner's building.
    if (BuildingOwnerAt(config, row, col) && !SpawnerAt(config, row, col)) {
        return NodeType::SpawnerVisual;
    }
    if (SpawnerAt(config, row, col)) {
        return NodeType::Spawner;
    }
    // A person makes the cell Open whatever its grid character says.
    if (PersonAt(config, row, col)) {
        return NodeType::Open;
    }
    const char16_t value = config.CharAt(row, col);
    if (value == AppConstants::SpawnerNodeChar) {
        return NodeType::Spawner;
    }
    return value == AppConstants::OpenNodeChar ? NodeType::Open : NodeType::Closed;
}

bool LevelQuery::Same(const LevelConfig& a, const LevelConfig& b) {
    // The list sizes are compared first because the loops below index both lists with the same i.
    // A missing grid and an empty one count as different.
    if (a.rowCount != b.rowCount || a.colCount != b.colCount || a.gridValues != b.gridValues ||
        a.vehicleColorSequence != b.vehicleColorSequence ||
        a.personList.size() != b.personList.size() ||
        a.spawnerNodesList.size() != b.spawnerNodesList.size()) {
        return false;
    }
    // Entries are compared by position, so the same persons in another order make the levels
    // differ.
    for (std::size_t i = 0; i < a.personList.size(); ++i) {
        const PersonElement& p = a.personList[i];
        const PersonElement& q = b.personList[i];
        if (p.row != q.row || p.column != q.column || p.personColorName != q.personColorName ||
            p.isTutorialRequirement != q.isTutorialRequirement) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.spawnerNodesList.size(); ++i) {
        const SpawnerNode& s = a.spawnerNodesList[i];
        const SpawnerNode& t = b.spawnerNodesList[i];
        if (s.row != t.row || s.column != t.column ||
            s.spawnerVisualDirection != t.spawnerVisualDirection || s.personList != t.personList) {
            return false;
        }
    }
    return true;
}

std::string LevelQuery::CellText(std::int32_t row, std::int32_t col) {
    return "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
}
