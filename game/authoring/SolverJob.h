#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/authoring/ChildProcess.h"
#include "game/board/LevelConfig.h"
#include "game/board/LevelSolution.h"
#include "game/board/SolverOptions.h"

// Solves the level being edited without holding up the editor: the solver runs in a process
// of its own (the editor's solver mode), which the next change simply stops. With no solver
// program the level is solved at once in this process instead.
class SolverJob {
public:
    // The solver program's arguments after its path.
    static constexpr std::string_view SolveFlag = "--solve";
    static constexpr std::string_view OutFlag = "--solve-out";
    static constexpr std::string_view PlayoutsFlag = "--solve-playouts";

    SolverJob(std::string solverProgram, std::filesystem::path workFolder, SolverOptions options);

    // Drops the run that is going, if any, and starts solving this record.
    void Start(const LevelConfig& config);
    void Cancel();
    // True once when the answer (or a failure) has come in since the last call.
    bool Poll();
    bool Running() const { return process.Running() || inlinePending; }
    // The last answer; a failure to run the solver reads as an answer with an error.
    const std::optional<LevelSolution>& Result() const { return result; }
    // Counts Start calls, so an answer can be matched to the change it was asked for.
    std::uint64_t Generation() const { return generation; }

private:
    void Fail(std::string message);
    std::string ErrorTail() const;

    std::string program;
    std::filesystem::path folder;
    SolverOptions options;
    ChildProcess process;
    std::optional<LevelSolution> result;
    bool inlinePending = false;
    std::uint64_t generation = 0;
};
