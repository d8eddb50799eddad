/*
 * Rolls chests against tables with a single reward line and checks the loot. The parameterized
 * cases remove chance by using equal bounds or a probability of 0 or 1, while the last test leaves
 * the amount open and checks the range.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/unit/meta/ChestWorld.h"

namespace {

struct LootCase {
    const char* name;
    ChestReward line;
    bool powerupsUnlocked;
    int coins;
    int gems;
    int powerupUnits;
};

class ChestLootTest : public ChestWorld, public testing::WithParamInterface<LootCase> {};

// Each roll of a one-line table pays exactly what the line says, whatever the random draws.
TEST_P(ChestLootTest, OneLinePaysWhatItSays) {
    const LootCase& c = GetParam();
    MakeWorld(Config(60.0f, 60.0f, 60.0f));
    // The powerups are locked or unlocked together, so it doesn't matter which of them a roll
    // picks.
    for (int p = 0; p < PowerupCount; ++p) {
        PlayerPrefsManager::SetPowerupState(static_cast<Powerup>(p), c.powerupsUnlocked);
    }
    Chest chest(start, ChestType::Common, 0.0f, 60.0f);
    for (int roll = 0; roll < 40; ++roll) {
        const ChestLoot loot = chest.UnlockChest({c.line});
        EXPECT_EQ(loot.coins, c.coins);
        EXPECT_EQ(loot.gems, c.gems);
        // The units are added up over the powerup kinds, because the line fixes how many are paid
        // but not which kind.
        EXPECT_EQ(std::accumulate(loot.powerupCount.begin(), loot.powerupCount.end(), 0),
                  c.powerupUnits);
    }
    EXPECT_EQ(chest.GetRewardList().size(), 1u) << "the table last rolled is kept";
}

// A locked powerup line turns its 5 units into 50 coins and pays no powerups. NeverPays has an
// open range from 1 to 9, yet its probability of 0 must keep the gems at 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChestLootTest,
    testing::Values(
        LootCase{"Coins", {RewardType::BasicCurrency, 5, 5, 1.0f}, false, 5, 0, 0},
        LootCase{"Gems", {RewardType::Gems, 5, 5, 1.0f}, false, 0, 5, 0},
        LootCase{"UnlockedPowerup", {RewardType::Powerup, 5, 5, 1.0f}, true, 0, 0, 5},
        LootCase{"LockedPowerupPaysFiftyCoins", {RewardType::Powerup, 5, 5, 1.0f}, false, 50, 0, 0},
        LootCase{"NeverPays", {RewardType::Gems, 1, 9, 0.0f}, true, 0, 0, 0},
        LootCase{"EmptyLine", {RewardType::Empty, 5, 5, 1.0f}, true, 0, 0, 0}),
    [](const testing::TestParamInfo<LootCase>& info) { return std::string(info.param.name); });

TEST_F(ChestWorld, AmountsStayInsideTheirRangeAndReachBothEnds) {
    MakeWorld(Config(60.0f, 60.0f, 60.0f));
    Chest chest(start, ChestType::Rare, 0.0f, 60.0f);
    bool low = false;
    bool high = false;
    // With three possible amounts, 400 rolls make it practically certain that both 10 and 12
    // appear if the draw is even.
    for (int roll = 0; roll < 400; ++roll) {
        const int coins = chest.UnlockChest({{RewardType::BasicCurrency, 10, 12, 1.0f}}).coins;
        ASSERT_GE(coins, 10);
        ASSERT_LE(coins, 12);
        low = low || coins == 10;
        high = high || coins == 12;
    }
    EXPECT_TRUE(low && high);
}

}  // namespace
