#pragma once

#include <vector>

#include "game/board/LevelConfig.h"
#include "game/look/CarModels.h"
#include "game/look/CarTrims.h"
#include "game/presentation/LevelRig.h"
#include "game/presentation/SceneSettings.h"

// Builds the puzzle half of the level scene: level controller, waiting line, car queue with its
// pool and track, presentation, cameras and lights, all placed and tuned from the scene
// settings, the cars in the skins' trims. The scene builder adds touch input and the interface
// around it.
class LevelRigBuilder {
public:
    static LevelRig Build(const SceneSettings& settings, std::vector<LevelConfig> levels,
                          const CarTrims& trims = CarModels::DefaultTrims());
};
