#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"
#include "game/board/LevelSolution.h"

// What coaster-check found out about one level.
struct LevelReport {
    int number = 0;
    LevelConfig config;
    LevelSolution solution;
    // The game camera shows the whole board on a 9:16 screen between the interface bars.
    bool fitsScreen = true;
    // Each begins with the field it concerns.
    std::vector<std::string> problems;
};
