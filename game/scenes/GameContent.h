#pragma once

#include <vector>

#include "game/board/ColorsConfig.h"
#include "game/board/LevelConfig.h"
#include "game/presentation/SceneSettings.h"

// The data the game is built from: the level list, the colour table and the level scene's
// designer values, all checked before the game starts.
struct GameContent {
    std::vector<LevelConfig> levels;
    ColorsConfig colors;
    SceneSettings scene;
};
