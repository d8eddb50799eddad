#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/board/Grid.h"
#include "game/board/LevelConfig.h"
#include "game/flow/GameManager.h"
#include "game/flow/SkinType.h"
#include "game/presentation/LevelRig.h"

// A whole level scene as the game builds it, on the manual clock: the level rig (the look's
// templates, cars, track, station and park), the game camera framing the board and the game
// light on. Levels are drawn with LevelText.
class SampleLevelScene {
public:
    SampleLevelScene(LevelConfig level, SkinType skin);
    ~SampleLevelScene();
    SampleLevelScene(const SampleLevelScene&) = delete;
    SampleLevelScene& operator=(const SampleLevelScene&) = delete;

    void Frames(int count);
    Grid& grid() const;

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* game = nullptr;
    LevelRig rig;
};
