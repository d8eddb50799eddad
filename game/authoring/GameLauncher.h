#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/authoring/ChildProcess.h"
#include "game/board/LevelConfig.h"

// Plays the level being edited in the real game, as a process of its own: the edited list goes
// to a file of its own, progress to a fresh data folder (the player's real progress is never
// touched), and the game starts straight into the level as a restart of it would.
class GameLauncher {
public:
    GameLauncher(std::string gameProgram, std::filesystem::path workFolder);

    // The game's command line for a level index of a list written to levelsPath.
    static std::vector<std::string> Arguments(const std::string& program,
                                              const std::string& levelsPath,
                                              const std::string& dataDir, std::size_t index,
                                              const std::vector<std::string>& extra);

    // Starts the game; false, with the reasons, when the list would not load in the game or
    // the game cannot be started. A game still running is stopped first.
    bool Launch(const std::vector<LevelConfig>& levels, std::size_t index,
                const std::vector<std::string>& extra, std::vector<std::string>& messages);
    // Once, when the game has ended: what came of it.
    std::optional<std::string> Poll();
    bool Running() const { return process.Running(); }
    void Stop() { process.Stop(); }
    std::optional<int> LastExitCode() const { return lastExit; }
    const std::filesystem::path& LastRunFolder() const { return runFolder; }

private:
    std::string program;
    std::filesystem::path folder;
    std::filesystem::path runFolder;
    ChildProcess process;
    int runs = 0;
    std::optional<int> lastExit;
};
