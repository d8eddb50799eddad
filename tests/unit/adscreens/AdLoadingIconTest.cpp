#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ads/screens/AdLoadingIcon.h"
#include "tests/unit/adscreens/AdPlacementsFixture.h"

namespace {

class AdLoadingIconTest : public AdPlacementsFixture {
protected:
    AdLoadingIcon& Icon() { return *ui->GetMultipliedOffer().GetLoadingIcon(); }
    float ButtonAlpha() {
        return static_cast<engine::Image*>(ui->GetMultipliedRewardButton())->alpha();
    }
};

// While no rewarded ad is ready the button is dimmed and the ring spins, on real time even when
// the game is paused; an ad that finishes loading turns it steady and full within 2.5 s.
TEST_F(AdLoadingIconTest, TheIconSpinsUntilARewardedAdIsReadyThenTurnsSteady) {
    StartLevelScreens();
    StartAds(false);
    // The icon asks again within 2.5 s.
    const int asked = FramesUntil([&] { return Icon().IsSpinning(); }, 150);
    EXPECT_GT(asked, 0);
    EXPECT_FLOAT_EQ(ButtonAlpha(), AdLoadingIcon::DimmedAlpha);

    engine::Time::SetTimeScale(0.0f);
    const float angle = Icon().GetAngle();
    Frames(6);
    EXPECT_NEAR(Icon().GetAngle() - angle, 250.0f * 6.0f / 60.0f, 0.01f);
    engine::Time::SetTimeScale(1.0f);

    const int loaded = FramesUntil([&] { return ads->IsVideoLoaded(); }, 600);
    ASSERT_GT(loaded, -1);
    EXPECT_FALSE(Icon().IsReadyShown());
    const int steady = FramesUntil([&] { return Icon().IsReadyShown(); }, 600);
    EXPECT_GT(steady, 0);
    EXPECT_LE(steady, 150);
    EXPECT_FALSE(Icon().IsSpinning());
    EXPECT_FLOAT_EQ(Icon().GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(ButtonAlpha(), 1.0f);
}

TEST_F(AdLoadingIconTest, WithoutAnAdManagerTheButtonIsOnlyDimmed) {
    StartLevelScreens();
    Frames(2);
    EXPECT_FALSE(Icon().IsSpinning());
    EXPECT_FLOAT_EQ(ButtonAlpha(), AdLoadingIcon::DimmedAlpha);
}

}  // namespace
