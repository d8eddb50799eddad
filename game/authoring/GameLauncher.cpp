/*
 * Turns an edited level list into a running game process and later reports how that process ended.
 * Launch writes the list as text, has the game's own list loader read it back, and then puts it in
 * a new run folder together with an empty data folder and the game's output files. Arguments
 * builds the command line that points the game at them. Poll is then called repeatedly; it reads
 * the error output from the folder of the latest Launch.
 */
#include "game/authoring/GameLauncher.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "game/authoring/LevelListWriter.h"
#include "game/authoring/SafeFileReplace.h"
#include "game/board/LevelListLoader.h"

namespace {

constexpr std::size_t MessageLimit = 5;
constexpr std::size_t TailLength = 400;

// A file that cannot be opened gives an empty string, which Poll takes as nothing to add. The
// limit counts bytes after trimming: 1000 bytes left are cut from offset 600, with the ellipsis on
// top.
std::string Tail(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    std::string text = out.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text.size() > TailLength ? "…" + text.substr(text.size() - TailLength) : text;
}

}  // namespace

GameLauncher::GameLauncher(std::string gameProgram, std::filesystem::path workFolder)
    : program(std::move(gameProgram)), folder(std::move(workFolder)) {}

std::vector<std::string> GameLauncher::Arguments(const std::string& program,
                                                 const std::string& levelsPath,
                                                 const std::string& dataDir, std::size_t index,
                                                 const std::vector<std::string>& extra) {
    // The game gets the index counted from zero, while the messages count from one: index 4 is
    // passed as "int:4" and reported as level 5.
    const std::string level = std::to_string(index);
    std::vector<std::string> argv{program,
                                  "--levels",
                                  levelsPath,
                                  "--data-dir",
                                  dataDir,
                                  "--pref",
                                  "LevelIndex=int:" + level,
                                  "--pref",
                                  "ReloadFlag=int:1",
                                  "--pref",
                                  "ReloadLevelIndex=int:" + level};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
}

bool GameLauncher::Launch(const std::vector<LevelConfig>& levels, std::size_t index,
                          const std::vector<std::string>& extra,
                          std::vector<std::string>& messages) {
    if (index >= levels.size()) {
        messages.push_back("There is no level " + std::to_string(index + 1) + " to play");
        return false;
    }
    const std::string text = LevelListWriter::Write(levels);
    // Checks the very text that is written below, so what passes here is what the game reads.
    LevelListLoadResult check = LevelListLoader::LoadText(text, "the edited list");
    if (!check.Ok()) {
        messages.push_back("The game would refuse the list; fix these first:");
        for (std::size_t i = 0; i < check.errors.size() && i < MessageLimit; ++i) {
            messages.push_back(check.errors[i]);
        }
        // With 8 errors, five are listed and this line says "… and 3 more".
        if (check.errors.size() > MessageLimit) {
            messages.push_back("… and " + std::to_string(check.errors.size() - MessageLimit) +
                               " more");
        }
        return false;
    }
    // Comes after the checks, so a refused list leaves a game already running alone.
    process.Stop();
    // The number goes up even when a later step fails, so one launcher never uses a folder name
    // twice.
    runFolder = folder / ("play-" + std::to_string(++runs));
    std::error_code error;
    // Also makes the run folder itself, which the level list and output files need.
    std::filesystem::create_directories(runFolder / "data", error);
    if (error) {
        messages.push_back(runFolder.string() + ": cannot be made (" + error.message() + ")");
        return false;
    }
    const std::filesystem::path levelsPath = runFolder / "levels.json";
    const std::vector<std::string> unwritten = SafeFileReplace::Write(levelsPath.string(), text);
    if (!unwritten.empty()) {
        messages.insert(messages.end(), unwritten.begin(), unwritten.end());
        return false;
    }
    const std::vector<std::string> argv =
        Arguments(program, levelsPath.string(), (runFolder / "data").string(), index, extra);
    std::string problem;
    if (!process.Start(argv, (runFolder / "game.out").string(), (runFolder / "game.err").string(),
                       problem)) {
        messages.push_back("The game cannot be started: " + problem);
        return false;
    }
    // Cleared only once the new game has started; a failed launch keeps the earlier exit code.
    lastExit.reset();
    messages.push_back("Playing level " + std::to_string(index + 1) + " in the game (process " +
                       std::to_string(process.Pid()) + ")");
    return true;
}

std::optional<std::string> GameLauncher::Poll() {
    std::optional<int> code = process.Poll();
    if (!code) {
        return std::nullopt;
    }
    lastExit = code;
    if (*code == 0) {
        return std::string("The game ended");
    }
    std::string tail = Tail(runFolder / "game.err");
    return "The game ended with code " + std::to_string(*code) + (tail.empty() ? "" : ": " + tail);
}
