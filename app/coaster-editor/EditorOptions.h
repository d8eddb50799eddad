#pragma once

#include <optional>
#include <string>

#include "engine/render/WindowSize.h"

// What the coaster-editor command line asked for.
struct EditorOptions {
    std::string levelsPath;
    int level = 1;
    std::string scriptPath;
    engine::WindowSize size{1280, 800};
    std::string gamePath;
    std::string logPath;
    float lineSeconds = 3600.0f;
    // The solver mode the editor runs itself in, in a process of its own.
    std::string solveInput;
    std::string solveOutput;
    int solvePlayouts = 300;

    bool SolveMode() const { return !solveInput.empty(); }

    // Fills out from the command line. Returns an exit code when the program should stop now:
    // 0 after --help, 2 for a bad command line (the message is already printed).
    static std::optional<int> Parse(int argc, char** argv, EditorOptions& out);
};
