#pragma once

#include <cstdint>

#include "game/authoring/EditResult.h"
#include "game/board/LevelConfig.h"

// Changes the size of a level. Cells keep their (row, column); new cells are Open floor;
// passengers and spawners that end up outside the level are removed.
class LevelResizer {
public:
    static EditResult Resize(LevelConfig& config, std::int32_t rows, std::int32_t columns);
};
