/*
 * Loads a level list, solves its single level and writes the solution as JSON, with errors on
 * stderr. The answer goes to a side file first and takes the final name only by the rename, so
 * whoever waits for the output path does not meet a half-written answer.
 */
#include "SolveCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "game/authoring/LevelJudge.h"
#include "game/authoring/SolutionJson.h"
#include "game/board/LevelListLoader.h"

int SolveCommand::Run(const EditorOptions& options) {
    engine::Log::SetEnabled(false);
    LevelListLoadResult loaded = LevelListLoader::LoadFile(options.solveInput);
    if (!loaded.Ok() || loaded.levels.size() != 1) {
        for (const std::string& error : loaded.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        // A list that loads but holds no level or several has its own message, as the loader need
        // not have reported anything.
        if (loaded.Ok()) {
            std::fprintf(stderr, "%s: must hold exactly one level\n", options.solveInput.c_str());
        }
        return 2;
    }
    SolverOptions solverOptions = LevelJudge::LiveOptions();
    solverOptions.playouts = options.solvePlayouts;
    const LevelSolution solution = LevelJudge::Solve(loaded.levels.front(), solverOptions);
    const std::string staging = options.solveOutput + ".writing";
    {
        // The enclosing block destroys the stream, which closes the file before it is renamed.
        std::ofstream file(staging, std::ios::binary | std::ios::trunc);
        file << SolutionJson::Write(solution);
        if (!file) {
            std::fprintf(stderr, "%s: cannot be written\n", staging.c_str());
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::rename(staging, options.solveOutput, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot be written (%s)\n", options.solveOutput.c_str(),
                     error.message().c_str());
        return 2;
    }
    return 0;
}
