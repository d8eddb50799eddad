#pragma once

#include <cstdint>

#include "game/authoring/EditResult.h"
#include "game/board/Direction.h"
#include "game/board/LevelConfig.h"

// Edits of a spawner beyond its queue (which LevelCellEdits paints and erases).
class SpawnerEdits {
public:
    // Turns the building a quarter clockwise round the spawner cell: Up, Right, Down, Left.
    static EditResult RotateBuilding(LevelConfig& config, std::int32_t row, std::int32_t col);
    static Direction NextClockwise(Direction direction);
};
