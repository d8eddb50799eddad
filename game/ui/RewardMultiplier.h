#pragma once

#include <cstdint>

// The multiplied reward of the win panel: ceil(amount × multiplier) on a 32-bit float product,
// as the roulette's zones are floats. A product outside the 32-bit range (or not a number)
// becomes the smallest 32-bit integer, as the game has always shown it.
class RewardMultiplier {
public:
    static std::int32_t Multiply(std::int32_t amount, float multiplier);
};
