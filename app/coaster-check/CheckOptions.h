#pragma once

#include <filesystem>
#include <string>

#include "game/board/SolverOptions.h"

// What coaster-check looks at. An empty file name means the file of that name in the content
// folder.
struct CheckOptions {
    std::filesystem::path contentFolder;
    std::string levelsFile;
    std::string colorsFile;
    std::string sceneFile;
    std::string settingsFile;
    std::string skinsFile;
    // Only this level (from 1) is judged; 0 judges every level.
    int onlyLevel = 0;
    // The waiting line's size comes from the scene settings, the rest from here.
    SolverOptions solver;
    // Threads for the play-outs; 0 is one per processor. The figures do not depend on it.
    unsigned threads = 0;
};
