#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/IntTuple.h"

// What the solver found out about a level played without powerups.
struct LevelSolution {
    // Empty when the level could be played out; otherwise why not.
    std::string error;
    // The search finished within its state limit; winnable and the counts are only known then.
    bool decided = false;
    bool winnable = false;
    // A shortest winning sequence of taps, cells as (row, column).
    std::vector<IntTuple> shortestWin;
    std::int32_t firstTaps = 0;
    std::int32_t winningFirstTaps = 0;
    // Passengers standing on the board at the start that cannot leave yet.
    std::int32_t blockedAtStart = 0;
    // Share of random legal play-outs that win, 0 to 1: the level's difficulty figure.
    double randomWinShare = 0.0;
    // The same for careful random play, which always sends a free passenger of the platform
    // car's colour when there is one: closer to how a person plays, so it spreads the levels
    // out where plain random play almost never wins.
    double carefulWinShare = 0.0;
    std::int32_t playouts = 0;
    std::size_t statesExplored = 0;
    // Time the search took (the play-outs not included).
    double searchSeconds = 0.0;
};
