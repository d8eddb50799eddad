#pragma once

#include <vector>

#include "engine/sdk/StandInAdProfile.h"
#include "game/ads/AdSettings.h"
#include "game/board/ColorsConfig.h"
#include "game/board/LevelConfig.h"
#include "game/meta/ChestConfig.h"
#include "game/meta/NetworkSettings.h"
#include "game/meta/SkinCardData.h"
#include "game/persistence/GameSettings.h"
#include "game/presentation/SceneSettings.h"

// The data the game is built from: the level list, the colour table, the level scene's
// designer values, the shop's skins, where the network is, the chest table, the ad settings
// with the stand-in providers' profile and the game's settings, all checked before the game
// starts.
struct GameContent {
    std::vector<LevelConfig> levels;
    ColorsConfig colors;
    SceneSettings scene;
    std::vector<SkinCardData> skins;
    NetworkSettings network;
    ChestConfig chests;
    AdSettings ads;
    engine::StandInAdProfile adsProfile;
    GameSettings settings;
};
