// coaster-check: validates every content file and proves every level winnable.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "ContentCheck.h"
#include "LevelTable.h"
#include "LevelsDocument.h"
#include "ReplayScripts.h"
#include "ReportJson.h"
#include "engine/core/Log.h"
#include "game/persistence/ContentPaths.h"

namespace {

// Two taps come out as "(3,1) (2,4)", with the space put before each tap but the first. One
// operand has to be a std::string, as two character pointers cannot be added.
std::string Taps(const std::vector<IntTuple>& taps) {
    std::string text;
    for (const IntTuple& tap : taps) {
        text += (text.empty() ? "" : " ") + std::string("(") + std::to_string(tap.Item1) + "," +
                std::to_string(tap.Item2) + ")";
    }
    return text;
}

std::string Summary(const ContentReport& report) {
    char text[160];
    // With no levels judged the time is 0, and the rate is then given as 0 instead of dividing by
    // it.
    const double perSecond = report.searchSeconds > 0.0
                                 ? static_cast<double>(report.states) / report.searchSeconds
                                 : 0.0;
    std::snprintf(text, sizeof text,
                  "%zu levels solved in %.3f s with %d waiting slots: %zu states, %.0f states "
                  "per second",
                  report.levels.size(), report.searchSeconds, report.waitingSlots, report.states,
                  perSecond);
    // The source of the waiting slots contains a file path of any length, so it is added outside
    // the fixed buffer, where snprintf would cut it off.
    return std::string(text) + " (waiting slots: " + report.waitingSlotsFrom + ")";
}

}  // namespace

// Ends with 0 when the content has no faults, 1 when it has some, and 2 when the check could not
// start or an output could not be written; 2 replaces 1. Bad arguments leave earlier, with the
// exit code CLI11 gives them.
int main(int argc, char** argv) {
    CLI::App app{"Validates every content file and proves every level winnable."};
    CheckOptions options;
    std::string contentFolder;
    bool json = false;
    std::string markdownPage;
    std::string replayFolder;
    app.add_option("--content", contentFolder, "Content folder (default: the game's own)");
    app.add_option("--levels", options.levelsFile, "Level list (default: levels.json in it)");
    app.add_option("--colors", options.colorsFile, "Colour table (default: colors.json in it)");
    app.add_option("--scene", options.sceneFile, "Scene settings (default: scene.json in it)");
    app.add_option("--settings", options.settingsFile,
                   "Game settings (default: settings.json in it)");
    app.add_option("--skins", options.skinsFile, "Shop skins (default: skins.json in it)");
    app.add_option("--level", options.onlyLevel, "Judge only this level (from 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--playouts", options.solver.playouts,
                   "Random play-outs per level for the difficulty figures")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.solver.seed, "Seed of the play-outs");
    // Set before parsing, so it holds unless --other-orders is given; setting it after the parse
    // would overwrite the user's choice.
    options.solver.otherOrders = 3;
    app.add_option("--other-orders", options.solver.otherOrders,
                   "Other orders of taps searched at once, a thread each, when a level stays "
                   "undecided (the answer is the same in every order)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--threads", options.threads,
                   "Threads for the play-outs (default: one per processor; the figures are the "
                   "same for any number)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--json", json, "Write the report as JSON");
    app.add_option("--markdown", markdownPage,
                   "Write the level table into this Markdown page, between its marker lines");
    app.add_option("--replay-scripts", replayFolder,
                   "Write a QA script per level that plays its shortest win in the game");
    CLI11_PARSE(app, argc, argv);
    // Keeps the engine's log lines out of the output. Faults in the content reach the user through
    // the report instead.
    engine::Log::SetEnabled(false);

    if (contentFolder.empty()) {
        std::string problem;
        auto folder = ContentPaths::Find(&problem);
        if (!folder) {
            std::cerr << problem << "\n";
            return 2;
        }
        options.contentFolder = *folder;
    } else {
        options.contentFolder = contentFolder;
    }
    // The page's table is replaced as a whole, so a run for one level would drop the rows of all
    // the others.
    if (!markdownPage.empty() && options.onlyLevel != 0) {
        std::cerr << "--markdown writes the table of every level; leave out --level\n";
        return 2;
    }

    const ContentReport report = ContentCheck::Run(options);
    // Fixed from the content alone; the output steps below may raise it to 2 but never lower it.
    int exitCode = report.Ok() ? 0 : 1;
    std::string error;
    if (!markdownPage.empty()) {
        std::ostringstream table;
        LevelTable::Write(report.levels, table);
        // A faulty run may lack rows for the levels that were skipped, so the page keeps its last
        // good table. The exit code is already 1 here.
        if (!report.Ok()) {
            std::cerr << markdownPage << ": not written while the content has faults\n";
        } else if (!LevelsDocument::Update(markdownPage, table.str(), error)) {
            std::cerr << error << "\n";
            exitCode = 2;
        }
    }
    // Unlike the page, the scripts are written even when the content has faults, for whichever
    // judged levels can be won. With --level that is one script at most.
    if (!replayFolder.empty() &&
        !ReplayScripts::Write(report.levels, report.levelsFile, replayFolder, error)) {
        std::cerr << error << "\n";
        exitCode = 2;
    }

    // JSON goes to standard output alone, so it can be piped into a parser while the faults go to
    // standard error. With --markdown and no --json, neither table nor summary is printed.
    if (json) {
        std::cout << ReportJson::Write(report).dump(2) << "\n";
    } else if (markdownPage.empty()) {
        LevelTable::Write(report.levels, std::cout);
        for (const LevelReport& level : report.levels) {
            // The taps are listed only when one level was asked for; for a whole list they would
            // bury the table.
            if (options.onlyLevel != 0 && level.solution.winnable) {
                std::cout << "\nLevel " << level.number
                          << " shortest win: " << Taps(level.solution.shortestWin) << "\n";
            }
        }
        std::cout << "\n" << Summary(report) << "\n";
    }
    // Printed last and in each output mode, so the faults stand at the end of a terminal run. In
    // JSON mode they are also in the "errors" array.
    for (const std::string& fault : report.errors) {
        std::cerr << fault << "\n";
    }
    return exitCode;
}
