#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/flow/ChestType.h"
#include "game/meta/ChestReward.h"

// The designers' chest table, one entry per ChestType (Empty included, which never drops): each
// kind's unlock time in seconds and reward lines, and the drop thresholds tested rarest first.
struct ChestConfig {
    struct Kind {
        float unlockDuration = 0.0f;
        std::vector<ChestReward> chestRewards;
    };

    std::array<Kind, ChestTypeCount> chests{};
    std::array<float, ChestTypeCount> chestsDropChance{};
    // Set for QA runs: every won level drops this kind (Empty: none) instead of rolling.
    std::optional<ChestType> forcedDrop;

    // The kind a roll r in [0, 1] drops: the rarest whose threshold r does not pass, or Empty.
    ChestType DropFor(float r) const;
    float GetChestDuration(ChestType type) const;
    const std::vector<ChestReward>& GetRewards(ChestType type) const;
};
