#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"
#include "game/board/LevelListLoadResult.h"

// Reads and writes level list files for the editor. Nothing is written that the game would
// refuse to read, and a save never leaves a half-written file behind (SafeFileReplace).
class LevelFileStore {
public:
    static LevelListLoadResult Load(const std::string& path);
    // The reasons it was not saved; empty when it was.
    static std::vector<std::string> Save(const std::string& path,
                                         const std::vector<LevelConfig>& levels);
};
