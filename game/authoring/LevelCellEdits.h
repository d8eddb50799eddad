#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/authoring/EditResult.h"
#include "game/board/ColorName.h"
#include "game/board/LevelConfig.h"
#include "game/board/NodeType.h"

// Edits of a level record cell by cell. Each keeps the record as the game reads it consistent
// with what the designer asked for: a passenger is only ever on an Open cell (a passenger would
// open a closed cell again), a spawner cell carries its spawner entry, a closed cell holds
// nobody.
class LevelCellEdits {
public:
    // Open: the cell character becomes 'O'; a spawner there goes, and its front passenger stays
    // standing on the cell. Spawner: 'S' and a spawner entry; a passenger there becomes its
    // front passenger, and its building goes on the first free side of Down, Left, Right, Up.
    // Closed: 'C', and whoever stood there goes.
    static EditResult SetCellKind(LevelConfig& config, std::int32_t row, std::int32_t col,
                                  NodeType kind);
    // On a spawner: adds the colour to the end of its queue. Elsewhere: places a passenger of
    // the colour, or recolours the one there; the cell becomes Open. Refused on a building.
    static EditResult PaintColor(LevelConfig& config, std::int32_t row, std::int32_t col,
                                 ColorName color);
    // On a spawner: removes the last colour of its queue. Elsewhere: removes the passenger.
    static EditResult Erase(LevelConfig& config, std::int32_t row, std::int32_t col);
    // Marks or unmarks the passenger as one the first-level tutorial asks the player to send.
    static EditResult ToggleTutorial(LevelConfig& config, std::int32_t row, std::int32_t col);

    // Why the cell cannot be edited on its own when a spawner's building stands on it.
    static std::optional<std::string> BuildingRefusal(const LevelConfig& config, std::int32_t row,
                                                      std::int32_t col);

    // Writes a cell character, first giving the record a full set of characters if it lacks
    // one (missing ones are 'C').
    static void SetChar(LevelConfig& config, std::int32_t row, std::int32_t col, char16_t value);

private:
    static EditResult MakeSpawner(LevelConfig& config, std::int32_t row, std::int32_t col);
};
