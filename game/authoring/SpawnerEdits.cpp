/*
 * Turns a spawner's building by changing the stored direction in the level record. RotateBuilding
 * finds the spawner by its cell and steps its direction with NextClockwise; four turns bring it
 * back to where it began. Without a spawner the record stays untouched and the result says so.
 */
#include "game/authoring/SpawnerEdits.h"

#include <string>

#include "game/authoring/LevelQuery.h"

Direction SpawnerEdits::NextClockwise(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return Direction::Right;
        case Direction::Right:
            return Direction::Down;
        case Direction::Down:
            return Direction::Left;
        case Direction::Left:
            return Direction::Up;
    }
    // Reached only by a value outside the four named directions.
    return Direction::Up;
}

EditResult SpawnerEdits::RotateBuilding(LevelConfig& config, std::int32_t row, std::int32_t col) {
    auto index = LevelQuery::SpawnerAt(config, row, col);
    if (!index) {
        return EditResult::Unchanged("No spawner at " + LevelQuery::CellText(row, col));
    }
    SpawnerNode& spawner = config.spawnerNodesList[*index];
    spawner.spawnerVisualDirection = NextClockwise(spawner.spawnerVisualDirection);
    return EditResult::Changed("The building of the spawner at " + LevelQuery::CellText(row, col) +
                               " now stands " +
                               std::string(NameOf(spawner.spawnerVisualDirection)));
}
