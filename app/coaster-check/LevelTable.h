#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "LevelReport.h"

// The levels as one Markdown table, a row per level: the shape of the level, what the solver
// found and the difficulty figure. docs/levels.md shows it.
class LevelTable {
public:
    static void Write(const std::vector<LevelReport>& levels, std::ostream& out);
    // The colour names in play (the cars' colours), in colour order.
    static std::vector<std::string> ColorsInPlay(const LevelConfig& config);
    static int PassengerCount(const LevelConfig& config);
    static std::string Percent(double share);
};
