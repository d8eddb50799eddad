#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"

// Either the levels of a level list or, when anything was wrong with it, only the messages.
struct LevelListLoadResult {
    std::vector<LevelConfig> levels;
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};
