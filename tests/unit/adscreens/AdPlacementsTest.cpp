#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.h"
#include "game/board/WaitingLine.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/PopupCoinsManager.h"
#include "game/ui/RouletteSlider.h"
#include "tests/unit/adscreens/AdPlacementsFixture.h"

namespace {

class WinPanelAdsTest : public AdPlacementsFixture {
protected:
    void SetUp() override {
        AdPlacementsFixture::SetUp();
        StartAds();
        StartLevelScreens();
        ASSERT_TRUE(ads->IsVideoLoaded());
        ui->HandleWinUI(500);
    }

    // The player waits for the needle to stand on a zone of this multiplier and presses.
    void PressMultipliedAt(float multiplier) {
        ASSERT_GT(FramesUntil(
                      [&] { return ui->GetMultipliedOffer().GetMultiplier() == multiplier; }, 240),
                  0);
        ASSERT_TRUE(Tap(ui->GetMultipliedRewardButton()));
    }
};

// The needle on x2.5: the button shows 1.3k, a watched ad pays 1250 with 25 coins, 0.2 s after
// the ad closes, though the needle's last short move after the press carries it on.
TEST_F(WinPanelAdsTest, AWatchedAdPaysTheMultipliedReward) {
    EXPECT_TRUE(ui->GetMultipliedOffer().IsSweeping());
    PressMultipliedAt(2.5f);
    EXPECT_EQ(ui->GetMultipliedReward(), 1250);
    EXPECT_EQ(ui->GetMultipliedCoinsCount(), 25);
    EXPECT_EQ(ui->GetMultipliedOffer().GetMultipliedRewardText(), "1.3k");
    EXPECT_FALSE(ui->GetMultipliedOffer().IsSweeping());
    EXPECT_FALSE(Pressable(ui->GetNormalRewardButton()));
    ASSERT_GT(FramesUntil([&] { return AdShown(); }, 120), 0);
    ASSERT_GT(FramesUntil([&] { return AdView().HasEarned(); }, 180), 0);
    ASSERT_TRUE(Tap(AdView().GetCloseButton()));
    int arrivals = 0;
    engine::ScopedConnection arrived =
        ui->GetPopupCoinsManager()->OnCoinReachedEnd.Subscribe([&] { ++arrivals; });
    engine::UIElement* pool = ui->GetPopupCoinsManager()->GetCoinsParent();
    EXPECT_NEAR(FramesUntil([&] { return pool->childCount() > 0; }, 60), 12, 1)
        << "the coins fly 0.2 s after the ad";
    ASSERT_GT(FramesUntil([&] { return game->GetCoins() != 800; }, 600), 0);
    EXPECT_EQ(arrivals, 25);
    EXPECT_EQ(game->GetCoins(), 2050);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_GT(FramesUntil([&] { return !ui; }, 600), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
}

// Closing the ad before its end, or an ad that cannot be shown, pays nothing: the sweep starts
// again and both buttons work; the plain reward is then still there.
class DeclinedAdTest : public WinPanelAdsTest, public testing::WithParamInterface<bool> {};

TEST_P(DeclinedAdTest, ANotEarnedAdGivesTheRouletteAndBothButtonsBack) {
    const bool showFails = GetParam();
    profile->mediation.OwnUnit("rewarded").showFails = showFails;
    PressMultipliedAt(3.0f);
    if (!showFails) {
        ASSERT_GT(FramesUntil([&] { return AdShown() && AdView().IsCloseShown(); }, 120), 0);
        ASSERT_TRUE(Tap(AdView().GetCloseButton()));
        EXPECT_FALSE(AdView().HasEarned());
    }
    ASSERT_GT(FramesUntil([&] { return ui->GetMultipliedOffer().IsSweeping(); }, 600), 0);
    EXPECT_TRUE(Pressable(ui->GetNormalRewardButton()));
    EXPECT_TRUE(Pressable(ui->GetMultipliedRewardButton()));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The restarted sweep still reaches the amounts.
    const float before = ui->GetMultipliedOffer().GetMultiplier();
    ASSERT_GT(FramesUntil([&] { return ui->GetMultipliedOffer().GetMultiplier() != before; }, 120),
              0);
    EXPECT_EQ(ui->GetMultipliedReward(),
              static_cast<int>(500 * ui->GetMultipliedOffer().GetMultiplier()));

    ASSERT_TRUE(Tap(ui->GetNormalRewardButton()));
    EXPECT_FALSE(Pressable(ui->GetMultipliedRewardButton()));
    ASSERT_GT(FramesUntil([&] { return game->GetCoins() != 800; }, 600), 0);
    EXPECT_EQ(game->GetCoins(), 1300);
}

INSTANTIATE_TEST_SUITE_P(ClosedEarlyOrFailedToShow, DeclinedAdTest, testing::Bool());

class LosePanelAdsTest : public AdPlacementsFixture {
protected:
    void SetUp() override {
        AdPlacementsFixture::SetUp();
        StartAds();
        StartLevelScreens();
        ui->HandleLostUI();
    }
};

// Closed early: no slots, the offer is spent, leaving still works.
TEST_F(LosePanelAdsTest, ASlotsAdClosedEarlyGivesNothingAndLeavingStillWorks) {
    ASSERT_TRUE(Pressable(ui->GetRewardedContinueLevelButton()));
    ASSERT_TRUE(Tap(ui->GetRewardedContinueLevelButton()));
    EXPECT_FALSE(Pressable(ui->GetNormalContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return AdShown() && AdView().IsCloseShown(); }, 120), 0);
    ASSERT_TRUE(Tap(AdView().GetCloseButton()));
    Frames(2);
    EXPECT_TRUE(ui->IsLosePanelShown());
    EXPECT_FALSE(Pressable(ui->GetRewardedContinueLevelButton()));
    EXPECT_TRUE(Pressable(ui->GetNormalContinueLevelButton()));
    ASSERT_TRUE(Tap(ui->GetNormalContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return !ui; }, 900), 0);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 0);
}

// Earned: the panel goes, the powerup bar is back and the level can be lost once more.
TEST_F(LosePanelAdsTest, AWatchedSlotsAdResumesTheLevel) {
    ASSERT_TRUE(Tap(ui->GetRewardedContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return AdShown() && AdView().HasEarned(); }, 300), 0);
    ASSERT_TRUE(Tap(AdView().GetCloseButton()));
    Frames(1);
    EXPECT_FALSE(ui->IsLosePanelShown());
    EXPECT_TRUE(ui->IsGamePanelShown());
    EXPECT_NE(interface->FindElement("passButton"), nullptr);
    EXPECT_TRUE(Pressable(ui->GetRestartButton()));
    ui->HandleLostUI();
    EXPECT_TRUE(ui->IsLosePanelShown());
    EXPECT_TRUE(Pressable(ui->GetRewardedContinueLevelButton()));
}

// Ads that never come must not hold the player: every unit never filling, or providers that
// never answer. The offers answer "not earned" and the level is won and left, or lost and left.
enum class DeadAds { NeverFill, NeverAnswer };

class DeadAdsTest : public AdPlacementsFixture, public testing::WithParamInterface<DeadAds> {
protected:
    void SetUp() override {
        AdPlacementsFixture::SetUp();
        for (engine::StandInProviderProfile* provider : {&profile->direct, &profile->mediation}) {
            if (GetParam() == DeadAds::NeverFill) {
                provider->anyUnit.fill = 0.0f;
            } else {
                provider->answers = false;
            }
        }
        StartAds();
        StartLevelScreens();
    }
};

TEST_P(DeadAdsTest, ALevelIsStillWonAndLeft) {
    ui->HandleWinUI(500);
    ASSERT_TRUE(Tap(ui->GetMultipliedRewardButton()));
    ASSERT_GT(FramesUntil([&] { return Pressable(ui->GetNormalRewardButton()); }, 600), 0);
    EXPECT_FALSE(AdShown());
    ASSERT_TRUE(Tap(ui->GetNormalRewardButton()));
    ASSERT_GT(FramesUntil([&] { return !ui; }, 900), 0);
    EXPECT_EQ(game->GetCoins(), 1300);
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_P(DeadAdsTest, ALevelIsStillLostAndLeft) {
    ui->HandleLostUI();
    ASSERT_TRUE(Tap(ui->GetRewardedContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return Pressable(ui->GetNormalContinueLevelButton()); }, 600), 0);
    ASSERT_TRUE(Tap(ui->GetNormalContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return !ui; }, 900), 0);
    EXPECT_FALSE(AdShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Providers, DeadAdsTest,
                         testing::Values(DeadAds::NeverFill, DeadAds::NeverAnswer));

}  // namespace

namespace {

// The slots offer against the real waiting line: three more slots where there is room, no offer
// where the line is already at its largest.
class SlotsRoomTest : public AdPlacementsFixture, public testing::WithParamInterface<int> {};

TEST_P(SlotsRoomTest, TheSlotsOfferIsMadeOnlyWhenTheLineHasRoom) {
    const int slots = GetParam();
    WaitingLine& line = Make<WaitingLine>("WaitingLine");
    line.AddMoreNodes(slots);
    StartAds();
    StartLevelScreens();
    ASSERT_EQ(game->GetWaitingLine(), &line);
    ui->HandleLostUI();
    const bool room = slots < line.GetMaxSize();
    EXPECT_EQ(Pressable(ui->GetRewardedContinueLevelButton()), room);
    if (!room) {
        return;
    }
    ASSERT_TRUE(Tap(ui->GetRewardedContinueLevelButton()));
    ASSERT_GT(FramesUntil([&] { return AdShown() && AdView().HasEarned(); }, 300), 0);
    ASSERT_TRUE(Tap(AdView().GetCloseButton()));
    EXPECT_EQ(line.GetActiveNodeCount(), std::min(slots + 3, line.GetMaxSize()));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotsRoomTest, testing::Values(5, 9, 10));

}  // namespace

namespace {

// A powerup's ad face: a press shows a rewarded ad; watched to the end it gives one unit,
// closed early none.
class RewardedPowerupTest : public AdPlacementsFixture, public testing::WithParamInterface<bool> {};

TEST_P(RewardedPowerupTest, APowerupIsEarnedOnlyByAWatchedAd) {
    const bool watched = GetParam();
    StartAds();
    StartLevelScreens();
    ui->SetPowerButton(Powerup::Pass, PowerupButtonState::Rewarded, 7200, 0);
    ASSERT_TRUE(Tap(interface->FindElement("passButton")));
    ASSERT_GT(FramesUntil([&] { return AdShown() && AdView().IsCloseShown(); }, 120), 0);
    if (watched) {
        ASSERT_GT(FramesUntil([&] { return AdView().HasEarned(); }, 300), 0);
    }
    ASSERT_TRUE(Tap(AdView().GetCloseButton()));
    Frames(1);
    EXPECT_EQ(PlayerPrefsManager::GetPowerupCount(Powerup::Pass), watched ? 1 : 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosedEarly, RewardedPowerupTest, testing::Bool());

}  // namespace
