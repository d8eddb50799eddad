#pragma once

#include <filesystem>
#include <string>

#include "game/board/ColorsConfig.h"
#include "game/presentation/SceneSettings.h"

// What the editor is built from: the game's colour table and level scene values, the programs
// it runs beside itself, and a folder of its own for the files they exchange.
struct EditorSetup {
    ColorsConfig colors;
    SceneSettings scene;
    // The program that solves levels (the editor itself in its solver mode); empty solves in
    // this process.
    std::string solverProgram;
    // The game, for playing a level in place.
    std::string gameProgram;
    std::filesystem::path workFolder;
    // How long the grid's cell borders stay after each build of the grid.
    float debugLineSeconds = 3600.0f;
};
