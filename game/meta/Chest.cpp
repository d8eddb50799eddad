/*
 * Rolls what a chest pays when it opens and sets its starting state from the chest clock.
 * UnlockChest walks the reward table once, letting each line pass or fail its own probability
 * roll, and adds what passes to one loot total. Lines are independent, so a chest can pay several
 * or none.
 */
#include "game/meta/Chest.h"

#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/meta/WorldTimeAPI.h"

namespace {
constexpr int LockedPowerupCoins = 50;

// Sums stop at the 32-bit limit rather than wrap.
void AddCapped(std::int32_t& to, std::int32_t amount) {
    // Adding in 64 bits keeps the sum exact before the test: 2147483600 + 100 gives 2147483647,
    // not a negative count.
    const std::int64_t sum = std::int64_t{to} + amount;
    to = sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum);
}

// The + 1 lets upperRange itself come up, as Range leaves out its upper end; a line of 5 to 5 pays
// exactly 5.
std::int32_t Amount(const ChestReward& line) {
    return engine::Random::Range(line.lowerRange, line.upperRange + 1);
}
}  // namespace

Chest::Chest(DateTime unlockDateTime, ChestType chestType, float remainingSeconds,
             float unlockDuration)
    : chestType(chestType),
      remainingTime(remainingSeconds < 0.0f ? 0.0f : remainingSeconds),
      unlockDuration(unlockDuration),
      unlockDateTime(unlockDateTime) {
    // The state follows the clock, not remainingSeconds. A chest still waiting comes out Locked,
    // and ChestManager then sets it to Unlocking.
    const bool due = unlockDateTime <= WorldTimeAPI::Instance()->GetUtcNow();
    state = due ? ChestState::Unlocked : ChestState::Locked;
}

bool Chest::RollProbability(float p) {
    return p >= engine::Random::Value();
}

ChestLoot Chest::UnlockChest(const std::vector<ChestReward>& rewards) {
    chestRewards = rewards;
    ChestLoot loot(0);
    for (const ChestReward& line : rewards) {
        switch (line.rewardType) {
            case RewardType::Gems:
                if (RollProbability(line.probability)) {
                    AddCapped(loot.gems, Amount(line));
                }
                break;
            case RewardType::Powerup:
                if (RollProbability(line.probability)) {
                    // One kind is picked for the whole line, so its full amount goes to a single
                    // powerup.
                    const auto powerup =
                        static_cast<Powerup>(engine::Random::Range(0, PowerupCount));
                    GameManager* game = GameManager::Existing();
                    if (game && game->IsPowerupAvailable(powerup)) {
                        AddCapped(loot.powerupCount[static_cast<std::size_t>(powerup)],
                                  Amount(line));
                    } else {
                        // Pays a flat 50 whatever the line's range. Having no game manager counts
                        // as locked too.
                        AddCapped(loot.coins, LockedPowerupCoins);
                    }
                }
                break;
            case RewardType::BasicCurrency:
                if (RollProbability(line.probability)) {
                    AddCapped(loot.coins, Amount(line));
                }
                break;
            case RewardType::Empty:
                break;
        }
    }
    return loot;
}
