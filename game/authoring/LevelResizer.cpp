/*
 * Rebuilds the grid at the new size, then drops the entries that no longer fit. The size is
 * checked before anything is touched, so a refused or identical size leaves the level as it was.
 * The old dimensions must stay in the record until the new grid is filled, since they locate the
 * old characters.
 */
#include "game/authoring/LevelResizer.h"

#include <string>

#include "game/authoring/LevelQuery.h"
#include "game/flow/AppConstants.h"

EditResult LevelResizer::Resize(LevelConfig& config, std::int32_t rows, std::int32_t columns) {
    if (rows < 1 || rows > AppConstants::GridRowCount || columns < 1 ||
        columns > AppConstants::GridColumnCount) {
        return EditResult::Unchanged(
            "A level has 1 to " + std::to_string(AppConstants::GridRowCount) + " rows and 1 to " +
            std::to_string(AppConstants::GridColumnCount) + " columns");
    }
    if (rows == config.rowCount && columns == config.colCount) {
        return EditResult::Unchanged();
    }
    std::u16string values;
    values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            // A cell is copied only if it lay inside the old level and the old text reaches that
            // far. With 3 old columns, cell (1, 2) has index 1 * 3 + 2 = 5, so the text needs at
            // least 6 characters; a shorter or missing grid gives Open floor instead.
            const bool kept =
                LevelQuery::InsideLevel(config, r, c) && config.gridValues &&
                static_cast<std::size_t>(r) * static_cast<std::size_t>(config.colCount) +
                        static_cast<std::size_t>(c) <
                    config.gridValues->size();
            values.push_back(kept ? config.CharAt(r, c) : AppConstants::OpenNodeChar);
        }
    }
    config.rowCount = rows;
    config.colCount = columns;
    config.gridValues = std::move(values);
    // This looks at the record's new dimensions, so it must run after they are set. A spawner is
    // judged by its own cell, not by its building's.
    const auto outside = [&](std::int32_t row, std::int32_t col) {
        return !LevelQuery::InsideLevel(config, row, col);
    };
    const std::size_t persons = std::erase_if(
        config.personList, [&](const PersonElement& p) { return outside(p.row, p.column); });
    const std::size_t spawners = std::erase_if(
        config.spawnerNodesList, [&](const SpawnerNode& s) { return outside(s.row, s.column); });
    std::string note = "The level is now " + std::to_string(rows) + " × " + std::to_string(columns);
    if (persons + spawners > 0) {
        note += "; removed " + std::to_string(persons) + " passenger(s) and " +
                std::to_string(spawners) + " spawner(s) outside it";
    }
    return EditResult::Changed(std::move(note));
}
