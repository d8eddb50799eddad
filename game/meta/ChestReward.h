#pragma once

#include <cstdint>

#include "game/meta/RewardType.h"

// One line of a chest kind's reward table: with the chance probability it pays an amount drawn
// from lowerRange to upperRange, both included.
struct ChestReward {
    RewardType rewardType = RewardType::Empty;
    std::int32_t lowerRange = 0;
    std::int32_t upperRange = 0;
    float probability = 0.0f;
};
