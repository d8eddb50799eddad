/*
 * Copies the report into one JSON object, with the totals at the top and an object per judged
 * level in "levels". The counts that the Markdown table also shows come from LevelTable's helpers.
 * Win shares stay fractions here, so 0.256 is written as it is and not as 25.6 %.
 */
#include "ReportJson.h"

#include "LevelTable.h"

nlohmann::json ReportJson::Write(const ContentReport& report) {
    nlohmann::json out;
    out["ok"] = report.Ok();
    out["errors"] = report.errors;
    out["waitingSlots"] = report.waitingSlots;
    out["searchSeconds"] = report.searchSeconds;
    out["states"] = report.states;
    // Set up as an array first, so that a report without levels gives [] and not null or a missing
    // key.
    out["levels"] = nlohmann::json::array();
    for (const LevelReport& level : report.levels) {
        const LevelConfig& config = level.config;
        const LevelSolution& s = level.solution;
        nlohmann::json taps = nlohmann::json::array();
        for (const IntTuple& tap : s.shortestWin) {
            // Two numbers in braces become an array, so a tap with items 3 and 5 is written as
            // [3,5].
            taps.push_back({tap.Item1, tap.Item2});
        }
        // The library makes an object of a braced list only when each entry is a pair that starts
        // with a string. One entry of another shape would turn the whole level into an array. An
        // undecided level has winnable false, so readers need "decided" to tell it from a level
        // proven unwinnable.
        out["levels"].push_back({{"level", level.number},
                                 {"rowCount", config.rowCount},
                                 {"colCount", config.colCount},
                                 {"colors", LevelTable::ColorsInPlay(config)},
                                 {"cars", config.vehicleColorSequence.size()},
                                 {"passengers", LevelTable::PassengerCount(config)},
                                 {"blockedAtStart", s.blockedAtStart},
                                 {"spawners", config.spawnerNodesList.size()},
                                 {"fitsScreen", level.fitsScreen},
                                 {"winnable", s.winnable},
                                 {"decided", s.decided},
                                 {"shortestWin", taps},
                                 {"firstTaps", s.firstTaps},
                                 {"winningFirstTaps", s.winningFirstTaps},
                                 {"randomWinShare", s.randomWinShare},
                                 {"carefulWinShare", s.carefulWinShare},
                                 {"playouts", s.playouts},
                                 {"states", s.statesExplored},
                                 {"searchSeconds", s.searchSeconds},
                                 {"problems", level.problems}});
    }
    return out;
}
