#pragma once

#include <vector>

#include "game/board/LevelConfig.h"
#include "game/board/SolverOptions.h"

// Plays the difficulty figures of many levels on several threads, a whole level to a thread at
// a time. A level's figures depend only on its record and the options, never on which thread
// played it or when, so every thread count gives the same figures.
class ParallelPlayouts {
public:
    struct Shares {
        double random = 0.0;
        double careful = 0.0;
    };

    // One entry per level, in order; a record that cannot be played out gets zero shares.
    // threads 0 means one per processor.
    static std::vector<Shares> Run(const std::vector<const LevelConfig*>& levels,
                                   const SolverOptions& options, unsigned threads);
};
