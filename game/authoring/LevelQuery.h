#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/board/IntTuple.h"
#include "game/board/LevelConfig.h"
#include "game/board/NodeType.h"

// Questions about a level record that the editing tools ask: who stands on a cell, which
// spawner's building covers it, what kind the record makes it.
class LevelQuery {
public:
    static bool InsideLevel(const LevelConfig& config, std::int32_t row, std::int32_t col);
    // Index into personList / spawnerNodesList of the entry on the cell, or none.
    static std::optional<std::size_t> PersonAt(const LevelConfig& config, std::int32_t row,
                                               std::int32_t col);
    static std::optional<std::size_t> SpawnerAt(const LevelConfig& config, std::int32_t row,
                                                std::int32_t col);
    // The spawner whose building stands on the cell, or none.
    static std::optional<std::size_t> BuildingOwnerAt(const LevelConfig& config, std::int32_t row,
                                                      std::int32_t col);
    static IntTuple BuildingCell(const SpawnerNode& spawner);
    // The kind the game gives the cell when it writes the record into its board.
    static NodeType KindAt(const LevelConfig& config, std::int32_t row, std::int32_t col);
    // Every field equal, colours and flags included.
    static bool Same(const LevelConfig& a, const LevelConfig& b);
    static std::string CellText(std::int32_t row, std::int32_t col);
};
