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

// A whole level scene dressed in the look, on the manual clock: the level rig of the game with
// the look's templates, cars, track, station and park, the game camera framing the board and
// the game light on. Levels are rows of characters, row 0 (the exit row) first: '#' wall,
// '.' empty floor, 'S' spawner, and a letter per passenger colour (see Letter).
class SampleLevelScene {
public:
    static ColorName Letter(char c);
    static LevelConfig Level(const std::vector<std::string>& rows, std::vector<ColorName> cars,
                             std::vector<SpawnerNode> spawners = {});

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
