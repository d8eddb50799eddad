#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "game/board/Grid.h"
#include "game/board/LevelConfig.h"

// The authoring tool's way of building a board: straight from a level record, sized by the
// tool (width rows × height columns) rather than by the record, tolerant of a record that is
// short of cell characters, and optionally with debug labels and cell borders.
class AuthoringGrid {
public:
    // Cell (r, c) takes the character levelData->gridValues[r × height + c]: 'O' Open,
    // 'S' Spawner, anything else Closed; a missing record or character is Closed (with a
    // warning). Then every passenger's cell becomes Open with its colour, and every spawner's
    // cell a Spawner with its direction and colours. Entries outside the grid are skipped with
    // a warning.
    static std::unique_ptr<Grid> Create(std::int32_t width, std::int32_t height, float cellSize,
                                        engine::Vector3 originPosition,
                                        const LevelConfig* levelData, bool shouldShowDebug,
                                        float debugDelay);

private:
    static void ReadCells(Grid& grid, const LevelConfig* levelData);
    static void PlacePersons(Grid& grid, const LevelConfig& levelData);
    static void PlaceSpawners(Grid& grid, const LevelConfig& levelData);
};
