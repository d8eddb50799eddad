#pragma once

#include <cstdint>
#include <vector>

#include "game/board/LevelConfig.h"
#include "game/board/RecordFault.h"
#include "game/flow/AppConstants.h"

// Checks level records before the game uses them.
class LevelValidator {
public:
    // The faults that would make writing the record reach outside a rows × columns board.
    static std::vector<RecordFault> CheckLayout(
        const LevelConfig& config, std::int32_t rows = AppConstants::GridRowCount,
        std::int32_t columns = AppConstants::GridColumnCount);
    // Every fault of a record: the layout ones, then the rules a playable level keeps.
    static std::vector<RecordFault> CheckRecord(const LevelConfig& config);
};
