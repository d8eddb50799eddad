#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/board/LevelSolution.h"

// A solver's answer as JSON text, the way the editor's solver process hands it back. Reading
// checks every field, since the text comes from another process.
class SolutionJson {
public:
    static std::string Write(const LevelSolution& solution);
    // Nothing, with the reason in error, unless the text holds a complete, sensible answer.
    static std::optional<LevelSolution> Read(std::string_view text, std::string& error);
};
