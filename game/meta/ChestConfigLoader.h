#pragma once

#include <string>
#include <string_view>

#include "game/meta/ChestConfigLoadResult.h"

// Reads the chest table: {"chests": {"Common": {...}, "Rare": {...}, "Legendary": {...}}}, each
// kind with "unlockDuration" (seconds), "dropChance" (0 to 1, never above the commoner kind's)
// and "chestRewards", a list of {"rewardType", "lowerRange", "upperRange", "probability"}.
class ChestConfigLoader {
public:
    static constexpr float MaxUnlockSeconds = 30.0f * 86400.0f;
    static constexpr std::int32_t MaxAmount = 1'000'000;

    static ChestConfigLoadResult LoadFile(const std::string& path);
    static ChestConfigLoadResult LoadText(std::string_view text, const std::string& sourceName);
};
