/*
 * Runs one solve at a time and delivers its outcome through Poll and Result. Start writes the
 * level to the work folder and launches the solver program, whose answer file Poll reads once the
 * process has ended. Without a program, Start itself solves the level and returns only when done.
 * Each failure is stored as a solution with an error text, so callers have one kind of outcome to
 * handle. The file names in the folder are fixed, so two jobs must not share a folder.
 */
#include "game/authoring/SolverJob.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "game/authoring/LevelJudge.h"
#include "game/authoring/LevelListWriter.h"
#include "game/authoring/SolutionJson.h"

namespace {

constexpr std::size_t ErrorTailLength = 400;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

SolverJob::SolverJob(std::string solverProgram, std::filesystem::path workFolder,
                     SolverOptions options)
    : program(std::move(solverProgram)), folder(std::move(workFolder)), options(options) {}

// Leaves result as it is; only Start clears it.
void SolverJob::Cancel() {
    process.Stop();
    inlinePending = false;
}

void SolverJob::Start(const LevelConfig& config) {
    Cancel();
    ++generation;
    result.reset();
    if (program.empty()) {
        result = LevelJudge::Solve(config, options);
        // The answer is already there, but the flag lets Poll report it once, just as it would for
        // a process.
        inlinePending = true;
        return;
    }
    const std::filesystem::path input = folder / "solve-level.json";
    // An answer left from an earlier run must never pass for this one's.
    std::error_code ignored;
    std::filesystem::remove(folder / "solve-answer.json", ignored);
    {
        // The inner scope closes the file, and so writes out its buffer, before the solver is
        // started on it.
        std::ofstream file(input, std::ios::binary | std::ios::trunc);
        file << LevelListWriter::Write({config});
        if (!file) {
            Fail(input.string() + ": cannot be written");
            return;
        }
    }
    const std::vector<std::string> argv{program,
                                        std::string(SolveFlag),
                                        input.string(),
                                        std::string(OutFlag),
                                        (folder / "solve-answer.json").string(),
                                        std::string(PlayoutsFlag),
                                        std::to_string(options.playouts)};
    std::string error;
    if (!process.Start(argv, (folder / "solve.out").string(), (folder / "solve.err").string(),
                       error)) {
        Fail(error);
    }
}

void SolverJob::Fail(std::string message) {
    LevelSolution failed;
    failed.error = std::move(message);
    result = std::move(failed);
    // No process will end to announce this failure, so the flag makes the next Poll return true.
    inlinePending = true;
}

std::string SolverJob::ErrorTail() const {
    std::string text = ReadAll(folder / "solve.err");
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    // Keeps the end of the text, where the last messages stand: of 1000 bytes, the 400 from offset
    // 600 on, after an ellipsis.
    return text.size() > ErrorTailLength ? "…" + text.substr(text.size() - ErrorTailLength) : text;
}

bool SolverJob::Poll() {
    if (inlinePending) {
        inlinePending = false;
        return true;
    }
    std::optional<int> exitCode = process.Poll();
    if (!exitCode) {
        return false;
    }
    // The exit code is judged before the answer file is opened, so an answer written by a run that
    // then failed is not used.
    if (*exitCode != 0) {
        std::string tail = ErrorTail();
        LevelSolution failed;
        failed.error = "the solver stopped with code " + std::to_string(*exitCode) +
                       (tail.empty() ? "" : ": " + tail);
        result = std::move(failed);
        return true;
    }
    std::string error;
    result = SolutionJson::Read(ReadAll(folder / "solve-answer.json"), error);
    if (!result) {
        LevelSolution failed;
        failed.error = "the solver's answer cannot be read: " + error;
        result = std::move(failed);
    }
    return true;
}
