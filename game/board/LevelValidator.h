#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/LevelConfig.h"
#include "game/board/RecordFault.h"
#include "game/flow/AppConstants.h"

// Checks level records before the game uses them.
class LevelValidator {
public:
    // Bounds far above any real level, so that a damaged record cannot make reading, checking
    // or solving it slow. A board has 16 × 16 cells; a spawner takes two of them.
    static constexpr std::size_t MaxPassengers = 256;
    static constexpr std::size_t MaxSpawners = 128;
    static constexpr std::size_t MaxSpawnerQueue = 100;
    static constexpr std::size_t MaxCars = 300;

    // The message for a list of `count` things (cars, passengers...) when it is above `limit`.
    static std::optional<std::string> TooMany(std::size_t count, std::size_t limit,
                                              const char* things);

    // The faults that would make writing the record reach outside a rows × columns board.
    static std::vector<RecordFault> CheckLayout(
        const LevelConfig& config, std::int32_t rows = AppConstants::GridRowCount,
        std::int32_t columns = AppConstants::GridColumnCount);
    // Every fault of a record: the layout ones, then the rules a playable level keeps.
    static std::vector<RecordFault> CheckRecord(const LevelConfig& config);
};
