/*
 * Turns the command line into an EditorOptions, or into an exit code when the program should stop.
 * CLI11 checks each value as it parses, and the rule that ties two options together is tested
 * afterwards. The result is built in a local and moved out only on success, so a failed parse
 * leaves the caller's object unchanged.
 */
#include "EditorOptions.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/common/WindowSizeOption.h"
#include "game/authoring/SolverJob.h"

std::optional<int> EditorOptions::Parse(int argc, char** argv, EditorOptions& out) {
    CLI::App app{"coaster-editor: the level authoring tool of Coaster Queue"};
    EditorOptions options;
    app.add_option("--levels", options.levelsPath,
                   "Edit the level list FILE (default: the game's content/levels.json)")
        ->type_name("FILE");
    app.add_option("--level", options.level, "Show level N first (from 1)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--script", options.scriptPath,
                   "Run the editor script FILE, then quit (see docs/editor.md)")
        ->type_name("FILE");
    WindowSizeOption::Add(app, options.size);
    app.add_option("--game", options.gamePath,
                   "The game to play levels in (default: coaster beside the editor)")
        ->type_name("FILE");
    app.add_option("--log", options.logPath, "Append the log to FILE")->type_name("FILE");
    app.add_option("--line-seconds", options.lineSeconds,
                   "How long the grid's cell borders stay after each build of the grid")
        ->type_name("SECONDS")
        ->check(CLI::NonNegativeNumber);
    // An empty group name keeps an option out of the CLI11 help text. The solver flags still
    // parse, but the help does not list them.
    app.add_option(std::string(SolverJob::SolveFlag), options.solveInput,
                   "Solver mode: solve the one level of FILE and exit")
        ->type_name("FILE")
        ->group("");
    app.add_option(std::string(SolverJob::OutFlag), options.solveOutput,
                   "Solver mode: write the answer to FILE")
        ->type_name("FILE")
        ->group("");
    app.add_option(std::string(SolverJob::PlayoutsFlag), options.solvePlayouts,
                   "Solver mode: random play-outs for the difficulty figures")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber)
        ->group("");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well as for errors. exit prints the right text and gives 0
        // for help; its various error codes all become 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (options.SolveMode() && options.solveOutput.empty()) {
        std::fprintf(stderr, "coaster-editor: %s needs %s\n", SolverJob::SolveFlag.data(),
                     SolverJob::OutFlag.data());
        return 2;
    }
    out = std::move(options);
    return std::nullopt;
}
