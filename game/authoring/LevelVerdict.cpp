/*
 * Turns the state of a verdict into one word and one line of text. Word settles which state
 * counts, and Headline branches on that word, so the two cannot disagree. The words are compared
 * as strings: one that is renamed or added in Word needs its branch in Headline too.
 */
#include "game/authoring/LevelVerdict.h"

#include <cstdio>

namespace {

std::string Percent(double share) {
    char text[32];
    // The share is a fraction: 0.375 gives "37.5 %".
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

}  // namespace

std::string LevelVerdict::Word() const {
    // Record faults come before any solver state, so an earlier solution is not reported for a
    // faulty record.
    if (!RecordOk()) {
        return "faulty";
    }
    switch (solver) {
        case Solver::NotRun:
            return "unchecked";
        case Solver::Running:
            return "solving";
        case Solver::Failed:
            return "failed";
        case Solver::Done:
            break;
    }
    // A run that reached Done can still carry an error, which counts as failed before decided or
    // winnable is read.
    if (!solution.error.empty()) {
        return "failed";
    }
    if (!solution.decided) {
        return "undecided";
    }
    return solution.winnable ? "winnable" : "unwinnable";
}

std::string LevelVerdict::Headline() const {
    const std::string word = Word();
    if (word == "faulty") {
        return "The record has " + std::to_string(recordFaults.size()) +
               (recordFaults.size() == 1 ? " fault" : " faults");
    }
    if (word == "unchecked") {
        return "Not checked yet";
    }
    if (word == "solving") {
        return "Solving…";
    }
    if (word == "failed") {
        // The message comes from solverError when it is set, otherwise from the solution itself.
        return "The solver failed: " + (solverError.empty() ? solution.error : solverError);
    }
    if (word == "undecided") {
        return "Undecided: the search stopped after " + std::to_string(solution.statesExplored) +
               " states";
    }
    if (word == "unwinnable") {
        return "Cannot be won without powerups";
    }
    // Any word not handled above ends up here, which leaves "winnable".
    return "Winnable in " + std::to_string(solution.shortestWin.size()) + " taps; " +
           std::to_string(solution.winningFirstTaps) + " of " + std::to_string(solution.firstTaps) +
           " first taps win; random play wins " + Percent(solution.randomWinShare) +
           ", careful play " + Percent(solution.carefulWinShare);
}
