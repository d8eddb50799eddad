#pragma once

#include "game/authoring/LevelVerdict.h"
#include "game/board/ColorsConfig.h"
#include "game/board/LevelConfig.h"
#include "game/board/LevelSolution.h"
#include "game/board/SolverOptions.h"

// The quick part of a verdict, worked out at once: the validator's faults and the content
// rules of the shipped levels. The solver's part comes from a SolverJob.
class LevelJudge {
public:
    // levelNumber counts from 1 (some rules hold only for the first level).
    static LevelVerdict Check(const LevelConfig& config, int levelNumber,
                              const ColorsConfig& colors);
    // The solver settings of the editor's live verdict: a lighter difficulty estimate than the
    // content check's, so it comes back while the designer still looks at the change.
    static SolverOptions LiveOptions();
    static LevelSolution Solve(const LevelConfig& config, const SolverOptions& options);
};
