/*
 * Judges a level in two separate steps: rule checks that fill in a verdict, and a solver run that
 * hands back a bare LevelSolution. Check leaves the verdict's solver state at NotRun.
 */
#include "game/authoring/LevelJudge.h"

#include "game/board/LevelContentRules.h"
#include "game/board/LevelSolver.h"
#include "game/board/LevelValidator.h"

LevelVerdict LevelJudge::Check(const LevelConfig& config, int levelNumber,
                               const ColorsConfig& colors) {
    LevelVerdict verdict;
    for (const RecordFault& fault : LevelValidator::CheckRecord(config)) {
        verdict.recordFaults.push_back(fault.field + ": " + fault.message);
    }
    // Content rules run only on a record without faults, so an empty contentWarnings beside
    // recordFaults does not mean that the rules hold.
    if (verdict.RecordOk()) {
        verdict.contentWarnings = LevelContentRules::Check(config, levelNumber, colors);
    }
    return verdict;
}

SolverOptions LevelJudge::LiveOptions() {
    SolverOptions options;
    options.playouts = 300;
    return options;
}

LevelSolution LevelJudge::Solve(const LevelConfig& config, const SolverOptions& options) {
    return LevelSolver(config, options).Solve();
}
