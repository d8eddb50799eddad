#pragma once

#include <string>
#include <vector>

#include "game/board/LevelSolution.h"

// What the editor knows about the level being edited: faults that make the record unusable,
// the content rules it breaks, and what the solver found.
struct LevelVerdict {
    enum class Solver { NotRun, Running, Done, Failed };

    // "field: message", as the validator gives them.
    std::vector<std::string> recordFaults;
    std::vector<std::string> contentWarnings;
    Solver solver = Solver::NotRun;
    LevelSolution solution;
    std::string solverError;

    bool RecordOk() const { return recordFaults.empty(); }
    bool Winnable() const {
        return solver == Solver::Done && solution.decided && solution.winnable;
    }
    // One word for scripts and the panel: faulty, solving, winnable, unwinnable, undecided,
    // failed or unchecked.
    std::string Word() const;
    // One line for the designer.
    std::string Headline() const;
};
