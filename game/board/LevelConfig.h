#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/ColorName.h"
#include "game/board/PersonElement.h"
#include "game/board/SpawnerNode.h"

// One level record. gridValues holds a cell character per cell, row by row
// (index row × colCount + column); a new record has none.
struct LevelConfig {
    std::int32_t rowCount = 0;
    std::int32_t colCount = 0;
    std::vector<PersonElement> personList;
    std::vector<SpawnerNode> spawnerNodesList;
    std::vector<ColorName> vehicleColorSequence;
    std::optional<std::u16string> gridValues;

    // Logs the cell characters as one message, for debugging a record.
    void PrintArray() const;
    // The character of a cell inside the level, or 0 outside it or without gridValues.
    char16_t CharAt(std::int32_t row, std::int32_t column) const;
};
