#pragma once

#include <string>
#include <vector>

#include "game/board/ColorsConfig.h"
#include "game/board/LevelConfig.h"

// The rules the shipped levels keep beyond a valid record: every colour brings three passengers
// per car of that colour, every colour in play has an entry in the colour table, and only the
// first level marks tutorial passengers, exactly the three of its first car's colour, all free
// to leave at the start.
class LevelContentRules {
public:
    // Messages for one level (number from 1), each beginning with the field it concerns.
    static std::vector<std::string> Check(const LevelConfig& config, int levelNumber,
                                          const ColorsConfig& colors);
};
