#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/board/ColorName.h"
#include "game/board/Direction.h"
#include "game/board/IntTuple.h"

// One spawner of a level: the floor cell at its mouth, the side its building stands on, and the
// passengers it releases in order (the first one stands in the cell when the level starts).
struct SpawnerNode {
    IntTuple position;
    std::int32_t row = 0;
    std::int32_t column = 0;
    Direction spawnerVisualDirection = Direction::Up;
    std::vector<ColorName> personList;

    SpawnerNode() = default;
    SpawnerNode(std::int32_t row, std::int32_t column, Direction direction,
                std::vector<ColorName> colors)
        : position{row, column},
          row(row),
          column(column),
          spawnerVisualDirection(direction),
          personList(std::move(colors)) {}

    IntTuple Position() const { return {row, column}; }
};
