#pragma once

#include "game/board/ColorsConfig.h"
#include "game/presentation/SceneSettings.h"

// The colour table and scene values the game ships, read from the source tree's content/. A
// shipped file that does not load throws std::runtime_error with the loader's messages, so no
// fixture quietly runs on defaults.
class ShippedContent {
public:
    static ColorsConfig Colors();
    static SceneSettings Scene();
};
