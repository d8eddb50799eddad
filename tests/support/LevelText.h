#pragma once

#include <string>
#include <vector>

#include "game/board/LevelConfig.h"

// Level records drawn as rows of characters, row 0 (the exit row) first: '.' empty floor,
// '#' wall, 'S' spawner cell, and a letter for a passenger on floor: R PastelRed, G LightGreen,
// B SkyBlue, Y Yellow, O Orange, D DeepBlue, V Violet, P BabyPink, A AquaGreen, W White.
// Any other character, or rows of different lengths, throw std::invalid_argument: a mistyped
// fixture must not quietly become floor.
class LevelText {
public:
    static ColorName Letter(char c);
    static LevelConfig Level(const std::vector<std::string>& rows, std::vector<ColorName> cars = {},
                             std::vector<SpawnerNode> spawners = {});
};
