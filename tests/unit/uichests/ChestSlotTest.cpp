/*
 * Checks the chest slot's countdown text, its fill bar and what presses do. Two tables call the
 * slot's static functions directly; the remaining tests open the chest page and count frames, 60
 * to the second. Tap runs one frame itself, and that frame counts in the timings below.
 */
#include <gtest/gtest.h>

#include "tests/unit/uichests/ChestScreensFixture.h"

namespace {

struct CountdownCase {
    double seconds;
    const char* text;
};

class CountdownTextTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTextTest, ShowsWholeSecondsWithDaysOnlyFromADayOn) {
    EXPECT_EQ(ChestSlot::CountdownText(GetParam().seconds), GetParam().text);
}

// Seconds are cut, not rounded: 86399.5 gives 23:59:59 and stays below the day form. 90061 is
// 86400 + 3600 + 60 + 1, hence 01d01h01m01s, and a time already past shows zero.
INSTANTIATE_TEST_SUITE_P(
    Times, CountdownTextTest,
    testing::Values(CountdownCase{3600.0, "01:00:00"}, CountdownCase{90061.0, "01d01h01m01s"},
                    CountdownCase{0.0, "00:00:00"}, CountdownCase{-12.0, "00:00:00"},
                    CountdownCase{59.99, "00:00:59"}, CountdownCase{18429.0, "05:07:09"},
                    CountdownCase{86399.5, "23:59:59"}, CountdownCase{86400.0, "01d00h00m00s"},
                    CountdownCase{93784.0, "01d02h03m04s"},
                    CountdownCase{12.0 * 86400.0, "12d00h00m00s"}));

struct FillCase {
    double left;
    float duration;
    float fill;
};

class FillAmountTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillAmountTest, NeverShowsLessThanAQuarterLessTwoPercent) {
    EXPECT_NEAR(ChestSlot::FillAmount(GetParam().left, GetParam().duration), GetParam().fill,
                1e-6f);
}

// The bar starts at 0.23 and the elapsed share fills the other 0.77: with 75 of 100 s left, 0.23 +
// 0.77 * 0.25 = 0.4225. More time left than the duration stays at 0.23; nothing left gives 1, also
// when the duration is 0.
INSTANTIATE_TEST_SUITE_P(Bars, FillAmountTest,
                         testing::Values(FillCase{75.0, 100.0f, 0.4225f},
                                         FillCase{0.0, 100.0f, 1.0f},
                                         FillCase{100.0, 100.0f, 0.23f},
                                         FillCase{250.0, 100.0f, 0.23f}, FillCase{0.0, 0.0f, 1.0f},
                                         FillCase{-3.0, 100.0f, 1.0f}));

using ChestSlotTest = ChestScreensFixture;

// A slot counts down every half second of real time, also while the page is away, and turns
// to its unlocked face when the manager says so.
TEST_F(ChestSlotTest, TheCountdownRefreshesEveryHalfSecondUntilTheChestUnlocks) {
    PlayerPrefsManager::UpdateChestInventory(ChestType::Common, 1);
    Open();
    ShowChestPage();
    Tap("ChestButton_Common");
    EXPECT_EQ(Slot(0).GetCurrentSlotState(), ChestSlotState::InProgress);
    EXPECT_EQ(Slot(0).GetTimerText(), "00:01:40");
    EXPECT_NEAR(Slot(0).GetFill(), 0.23f, 1e-6f);
    EXPECT_EQ(ui->GetChestScreen()->GetButton(ChestType::Common).GetShownQuantity(), 0);

    // The tap's own frame and these 28 make 29; the next is the 30th, half a second, where 99.5 s
    // left reads 00:01:39.
    Frames(28);
    EXPECT_EQ(Slot(0).GetTimerText(), "00:01:40") << "the refresh comes after half a second";
    Frames(1);
    EXPECT_EQ(Slot(0).GetTimerText(), "00:01:39");

    ui->Menu_OnMenuButton();
    // 30 frames so far, 1470 here and 60 after the return make 1560, or 26 s, so 74 s are left and
    // 0.26 of the bar's range has filled.
    Frames(25 * 60 - 30);
    ui->Menu_OnChestButton();
    Frames(60);
    EXPECT_EQ(Slot(0).GetTimerText(), "00:01:14");
    EXPECT_NEAR(Slot(0).GetFill(), 0.23f + 0.77f * 0.26f, 0.002f);
    EXPECT_TRUE(Slot(0).IsCountdownRunning());

    // The manager's next poll after the moment has come.
    Frames(74 * 60 + 30);
    EXPECT_EQ(Slot(0).GetCurrentSlotState(), ChestSlotState::Unlocked);
    EXPECT_FALSE(Slot(0).IsCountdownRunning());
}

TEST_F(ChestSlotTest, PressingACountingOrEmptySlotOnlySaysSo) {
    StoreSlot(1, ChestType::Rare, 600.0);
    Open();
    ShowChestPage();
    Tap("ChestSlot1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "In Progress"));
    Tap("ChestSlot0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Add a chest to unlock first"));
    EXPECT_EQ(chests->GetActiveChests(), 1);
    EXPECT_FALSE(ui->GetRewardPanel().IsShown());
}

TEST_F(ChestSlotTest, AKindButtonWithoutStockOrWithoutAFreeSlotDoesNothing) {
    for (int i = 0; i < 4; ++i) {
        StoreSlot(i, ChestType::Legendary, 600.0);
    }
    PlayerPrefsManager::UpdateChestInventory(ChestType::Rare, 1);
    Open();
    ShowChestPage();
    Tap("ChestButton_Common");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No Chest in stock"));
    Tap("ChestButton_Rare");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Slots occupied"));
    // A refused press must not use up the chest in stock.
    EXPECT_EQ(game->GetChestInventory(ChestType::Rare), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slot(i).GetCurrentSlotState(), ChestSlotState::InProgress) << i;
        // Opening, the page change and the two taps take 86 + 60 + 2 = 148 frames, about 2.5 s, so
        // 600 s has come down to 597 and a fraction.
        EXPECT_EQ(Slot(i).GetTimerText(), "00:09:57") << i;
    }
}

}  // namespace
