#pragma once

#include <array>
#include <cstdint>

#include "game/flow/Powerup.h"

// What an opened chest gives: coins, units of each powerup and gems.
struct ChestLoot {
    std::int32_t coins = 0;
    std::array<std::int32_t, PowerupCount> powerupCount{};
    std::int32_t gems = 0;

    ChestLoot() = default;
    explicit ChestLoot(std::int32_t baseCoins) : coins(baseCoins) {}

    friend bool operator==(const ChestLoot&, const ChestLoot&) = default;
};
