#pragma once

#include <cstdint>

#include "game/board/SolverBoard.h"

// Random legal play-outs of a level, the source of its difficulty figures. The same board,
// count and seed always give the same shares, whichever thread plays them.
class LevelPlayouts {
public:
    // Share of play-outs won, 0 to 1 (0 for no play-outs). A careful player always sends a free
    // passenger of the platform car's colour when there is one.
    static double WinShare(const SolverBoard& board, std::int32_t playouts, std::uint32_t seed,
                           bool careful);
};
