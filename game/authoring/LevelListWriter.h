#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"

// Writes a level list as the level files are laid out: one field per line, one passenger or
// spawner per entry line, lists of colours on one line. Reading the text back gives the same
// levels, and a list read from such a file is written back byte for byte.
class LevelListWriter {
public:
    static std::string Write(const std::vector<LevelConfig>& levels);

private:
    static void WriteLevel(const LevelConfig& config, std::string& out);
};
