#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"

// Either the levels of a level list or, when anything was wrong with it, only the messages.
struct LevelListLoadResult {
    std::vector<LevelConfig> levels;
    std::vector<std::string> errors;
    // Every record as far as it could be read, in list order, and whether it had a fault: a
    // checker goes on with the sound records of a faulty list, the game never does.
    std::vector<LevelConfig> records;
    std::vector<bool> recordFaulty;

    bool Ok() const { return errors.empty(); }
};
