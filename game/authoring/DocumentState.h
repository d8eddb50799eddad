#pragma once

#include <cstddef>
#include <vector>

#include "game/board/LevelConfig.h"

// Everything undo brings back: the level list and the level being edited.
struct DocumentState {
    std::vector<LevelConfig> levels;
    std::size_t current = 0;
};
