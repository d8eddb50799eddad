/*
 * Checks the way from loot to credited reward. The table-driven test gives the panel a loot
 * directly and compares its cards; the other two start from a stored slot whose time has passed,
 * open it with a tap and leave the panel by its claim button or the back key. Opening empties the
 * slot at once, but the coins are credited only when the panel is claimed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/uichests/ChestScreensFixture.h"

namespace {

struct CardCase {
    // Becomes the suffix of the test's name, so it has to be unique in the list and free of spaces
    // and punctuation.
    const char* name;
    ChestLoot loot;
    std::vector<std::pair<RewardType, std::string>> cards;
};

ChestLoot Loot(int coins, int gems, int pass, int slots, int swap) {
    ChestLoot loot(coins);
    loot.gems = gems;
    // The counts go by position, and their cards appear in this same order.
    loot.powerupCount = {pass, slots, swap};
    return loot;
}

class RewardCardsTest : public ChestScreensFixture, public testing::WithParamInterface<CardCase> {};

// Coins first, then gems, then each powerup in order; nothing for what the loot lacks.
TEST_P(RewardCardsTest, TheCardsComeInTheirOrder) {
    Open();
    const CardCase& c = GetParam();
    ui->DisplayChestRewardPanel(c.loot, ChestType::Rare);
    const auto& cards = ui->GetRewardPanel().GetCards();
    ASSERT_EQ(cards.size(), c.cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].GetType(), c.cards[i].first) << i;
        EXPECT_EQ(cards[i].GetText(), c.cards[i].second) << i;
    }
}

// In Everything the middle powerup count is 0, so the counts 1, 0, 2 give two cards, x1 and x2,
// with no x0 between them.
INSTANTIATE_TEST_SUITE_P(
    Loots, RewardCardsTest,
    testing::Values(CardCase{"GemsAndSwap",
                             Loot(0, 5, 0, 0, 2),
                             {{RewardType::Gems, "x5"}, {RewardType::Powerup, "x2"}}},
                    CardCase{"Everything",
                             Loot(300, 2, 1, 0, 2),
                             {{RewardType::BasicCurrency, "x300"},
                              {RewardType::Gems, "x2"},
                              {RewardType::Powerup, "x1"},
                              {RewardType::Powerup, "x2"}}},
                    CardCase{"Nothing", Loot(0, 0, 0, 0, 0), {}}),
    [](const testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// Opening an unlocked slot shows its loot; the claim credits it once and frees nothing else.
TEST_F(ChestScreensFixture, OpeningAndClaimingThroughTheScreens) {
    // Ten seconds before the held clock, so the chest is already due when the menu opens.
    StoreSlot(2, ChestType::Common, -10.0);
    Open();
    ShowChestPage();
    EXPECT_EQ(Slot(2).GetCurrentSlotState(), ChestSlotState::Unlocked);
    Tap("ChestSlot2");
    EXPECT_TRUE(ui->GetRewardPanel().IsShown());
    ASSERT_EQ(ui->GetRewardPanel().GetCards().size(), 1u);
    EXPECT_EQ(ui->GetRewardPanel().GetCards()[0].GetText(), "x120");
    EXPECT_EQ(Slot(2).GetCurrentSlotState(), ChestSlotState::Empty);
    EXPECT_EQ(game->GetCoins(), 800) << "credited at the claim";

    // The panel takes every tap: the slot behind it cannot be pressed meanwhile.
    Tap("ChestRewardClaimButton");
    EXPECT_FALSE(ui->GetRewardPanel().IsShown());
    EXPECT_TRUE(ui->GetRewardPanel().GetCards().empty());
    EXPECT_EQ(game->GetCoins(), 920);
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 920);
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(2), ChestType::Empty);
    // A second close must not pay again: 800 + 120 stays 920.
    ui->ChestRewardPanel_ClosePanel();
    EXPECT_EQ(game->GetCoins(), 920);
}

TEST_F(ChestScreensFixture, TheBackKeyClaimsTheLoot) {
    StoreSlot(0, ChestType::Common, -10.0);
    Open();
    ShowChestPage();
    Tap("ChestSlot0");
    ASSERT_TRUE(ui->GetRewardPanel().IsShown());
    ui->OnBackPressed();
    EXPECT_FALSE(ui->GetRewardPanel().IsShown());
    // The panel uses up the key, so the same press does not also raise the quit prompt.
    EXPECT_FALSE(ui->IsQuitPromptShown());
    EXPECT_EQ(game->GetCoins(), 920);
}

}  // namespace
