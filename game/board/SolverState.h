#pragma once

#include <array>
#include <cstdint>

#include "game/board/BoardMask.h"
#include "game/board/ColorName.h"

// One settled moment of a level played without powerups: every walk, boarding and car change
// has finished. Which passengers were sent decides everything else; the rest is kept for speed.
struct SolverState {
    static constexpr int MaxPassengers = 512;

    // One bit per passenger: the board's starting passengers first, then each spawner's list.
    std::array<std::uint64_t, MaxPassengers / 64> sent{};
    // Names the sent set for the solver's memo, kept up to date tap by tap: the sent bits
    // themselves up to 128 passengers, beyond that a 128-bit hash of them.
    std::array<std::uint64_t, 2> key{};
    BoardMask occupied;
    std::int32_t carIndex = 0;
    std::int32_t seatsTaken = 0;
    std::array<std::uint8_t, ColorNameCount> waiting{};
    std::int32_t waitingCount = 0;
    std::int32_t taps = 0;
    bool won = false;
    bool lost = false;

    bool IsSent(int passenger) const { return (sent[passenger / 64] >> (passenger % 64)) & 1u; }
    void MarkSent(int passenger) { sent[passenger / 64] |= std::uint64_t{1} << (passenger % 64); }
};
