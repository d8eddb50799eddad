#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LevelReport.h"

// QA scripts that play each level's shortest win in the real game: one file per winnable level,
// level-N.txt, each tap through the real touch path once the level has come to rest.
class ReplayScripts {
public:
    // The store values the scripts expect on a fresh data folder, besides LevelIndex: the
    // guidance of the first level and of the powerups done, so every tap meets the board.
    static std::vector<std::string> GuidanceDonePrefs();
    // The script of one level.
    static std::string Script(const LevelReport& level, const std::string& levelsFile);
    // False, with the reason, when the folder or a script cannot be written.
    static bool Write(const std::vector<LevelReport>& levels, const std::string& levelsFile,
                      const std::filesystem::path& folder, std::string& error);
};
