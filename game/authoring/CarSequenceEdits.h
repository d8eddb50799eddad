#pragma once

#include <cstddef>

#include "game/authoring/EditResult.h"
#include "game/board/ColorName.h"
#include "game/board/LevelConfig.h"

// Edits of the order of the cars. Positions count from 0, the first car to arrive.
class CarSequenceEdits {
public:
    // Inserts before the position; the end of the sequence appends.
    static EditResult Insert(LevelConfig& config, std::size_t position, ColorName color);
    static EditResult Remove(LevelConfig& config, std::size_t position);
    static EditResult Recolor(LevelConfig& config, std::size_t position, ColorName color);
    // Swaps the car with its neighbour, earlier (-1) or later (+1).
    static EditResult Move(LevelConfig& config, std::size_t position, int step);
};
