#pragma once

#include <string>
#include <string_view>

#include "game/board/LevelListLoadResult.h"

// Reads a level list, {"levels": [record, ...]} with level number = index + 1, and checks every
// record. Each message names the file, the level number and the field.
class LevelListLoader {
public:
    static LevelListLoadResult LoadFile(const std::string& path);
    static LevelListLoadResult LoadText(std::string_view text, const std::string& sourceName);
};
