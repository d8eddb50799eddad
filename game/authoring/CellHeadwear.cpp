/*
 * Derives a figure's hat from its row and column alone, by mixing them into 64 bits and using
 * separate parts for whether and which.
 */
#include "game/authoring/CellHeadwear.h"

#include "game/flow/AppConstants.h"

namespace {

// A well-mixed number from the cell, the same in every run.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

}  // namespace

int CellHeadwear::For(std::int32_t row, std::int32_t col, int count) {
    if (count <= 0) {
        return -1;
    }
    const std::uint64_t bits =
        Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
            static_cast<std::uint32_t>(col));
    // The top 24 bits become a fraction from 0 up to but not including 1.
    const double chance = static_cast<double>(bits >> 40) / static_cast<double>(1ull << 24);
    if (chance >= AppConstants::HeadWearProbability) {
        return -1;
    }
    return static_cast<int>((bits & 0xffffffffull) % static_cast<std::uint64_t>(count));
}
