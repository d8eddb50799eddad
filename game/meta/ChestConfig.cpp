/*
 * Looks up a chest kind's settings and turns a roll into a kind, giving harmless defaults for a
 * kind outside the table.
 */
#include "game/meta/ChestConfig.h"

namespace {
bool IsKind(ChestType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < ChestTypeCount;
}
}  // namespace

ChestType ChestConfig::DropFor(float r) const {
    // With thresholds 0.5, 0.2 and 0.05 for kinds 1 to 3, a roll of 0.1 fails 0.05 but passes 0.2,
    // giving kind 2.
    for (int k = ChestTypeCount - 1; k >= 1; --k) {
        if (r <= chestsDropChance[static_cast<std::size_t>(k)]) {
            return static_cast<ChestType>(k);
        }
    }
    return ChestType::Empty;
}

float ChestConfig::GetChestDuration(ChestType type) const {
    return IsKind(type) ? chests[static_cast<std::size_t>(type)].unlockDuration : 0.0f;
}

const std::vector<ChestReward>& ChestConfig::GetRewards(ChestType type) const {
    static const std::vector<ChestReward> none;
    return IsKind(type) ? chests[static_cast<std::size_t>(type)].chestRewards : none;
}
