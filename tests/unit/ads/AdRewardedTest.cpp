/*
 * Tests what a player gets for a rewarded ad and that the caller is answered exactly once, however
 * the show ends. A test loads an ad, calls ShowRewardAd, and then plays the player's part on the
 * presenter's session: watched to the end, closed early, or not opened at all. Answers are
 * collected in a list, so a missing or a second answer shows up as a wrong length. The last tests
 * cover the five second limit that frees a caller when a show never opens, for rewarded ads and
 * for interstitials.
 */
#include "engine/core/Time.h"
#include "game/ui/ToastOverlay.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using engine::AdFormat;

// Name() uses these values as positions in its own table of words, so the order here and there
// must stay the same.
enum class Ending { Watched, ClosedEarly, FailedToShow };

struct OutcomeCase {
    // The provider that is expected to hold the loaded ad.
    AdProvider provider;
    Ending ending;
    bool earned;
};

// Joins provider and ending, for example "MaxWatched" or "AdmobClosedEarly". The name stays unique
// as long as no pair occurs twice among the cases.
std::string Name(const testing::TestParamInfo<OutcomeCase>& info) {
    const char* endings[] = {"Watched", "ClosedEarly", "FailedToShow"};
    return std::string(info.param.provider == AdProvider::Max ? "Max" : "Admob") +
           endings[static_cast<int>(info.param.ending)];
}

class RewardOutcomeTest : public AdsFixture, public testing::WithParamInterface<OutcomeCase> {};

// Whatever the provider, only an ad watched to its end pays, and the caller hears once.
TEST_P(RewardOutcomeTest, OnlyAWatchedAdPaysAndTheCallerHearsOnce) {
    const OutcomeCase c = GetParam();
    ReturningPlayer();
    // The mediation list is used first when it has ids, so it is emptied to make the direct
    // network serve the ad.
    if (c.provider == AdProvider::Admob) {
        settings.idsSoMax.videoIds_Android.clear();
    }
    // Set for both providers, so the case does not depend on which of them serves.
    if (c.ending == Ending::FailedToShow) {
        profile->direct.anyUnit.showFails = true;
        profile->mediation.anyUnit.showFails = true;
    }
    AdManager& ads = Make();
    Seconds(10);
    ASSERT_TRUE(ads.IsVideoLoaded());
    ASSERT_EQ(ads.RewardProvider(), c.provider);
    std::vector<bool> results;
    ads.ShowRewardAd("LvlLSlots", [&](bool earned) { results.push_back(earned); });
    Seconds(0.5);
    // A show that failed leaves no open session to watch or close.
    if (c.ending != Ending::FailedToShow) {
        auto session = presenter.Last();
        ASSERT_TRUE(session && session->IsOpen());
        if (c.ending == Ending::Watched) {
            session->WatchedToEnd();
        }
        session->Close();
    }
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{c.earned});
    EXPECT_FALSE(ads.WaitsForReward());
    // A fresh ad is on its way.
    Seconds(1);
    // After a failed show a new ad is not demanded, only that the caller was answered.
    EXPECT_TRUE(ads.IsVideoLoaded() || c.ending == Ending::FailedToShow);
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardOutcomeTest,
                         testing::Values(OutcomeCase{AdProvider::Max, Ending::Watched, true},
                                         OutcomeCase{AdProvider::Max, Ending::ClosedEarly, false},
                                         OutcomeCase{AdProvider::Max, Ending::FailedToShow, false},
                                         OutcomeCase{AdProvider::Admob, Ending::Watched, true},
                                         OutcomeCase{AdProvider::Admob, Ending::ClosedEarly, false},
                                         OutcomeCase{AdProvider::Admob, Ending::FailedToShow,
                                                     false}),
                         Name);

class AdRewardedTest : public AdsFixture {};

TEST_F(AdRewardedTest, NothingLoadedCallsBackFalseOnceAndSaysTheAdIsLoading) {
    ReturningPlayer();
    // Answers take a minute, so after 8 s the rewarded ad is still loading and no load has failed.
    profile->mediation.anyUnit.latencySeconds = 60.0f;
    ToastOverlay& toasts = engine::GameObject::Create("Toasts").AddComponent<ToastOverlay>();
    AdManager& ads = Make();
    Seconds(8);
    ASSERT_FALSE(ads.IsVideoLoaded());
    std::vector<bool> results;
    ads.ShowRewardAd("PowerPurchase", [&](bool earned) { results.push_back(earned); });
    ASSERT_NE(toasts.toasts().Current(), nullptr);
    EXPECT_EQ(toasts.toasts().Current()->text, "Ad Loading");
    // Time for a second answer to arrive if there were one; the list must still hold a single
    // false.
    Seconds(10);
    EXPECT_EQ(results, std::vector<bool>{false});
    ASSERT_FALSE(analytics->Calls().empty());
    // Until an ad has loaded the provider is the direct network, and no load has failed yet.
    EXPECT_EQ(analytics->Calls().back().method, "AdFailed_Reward");
    EXPECT_EQ(analytics->Calls().back().args, nlohmann::json::array({"", "Admob"}));
}

TEST_F(AdRewardedTest, WatchedRewardResetsTheListsAndTheGapsOnTheProvidersOffset) {
    ReturningPlayer();
    settings.idsSoMax.videoIds_Android.clear();
    profile->direct.OwnUnit("a-video-1").fill = 0.0f;
    AdManager& ads = Make();
    Seconds(15);
    ASSERT_TRUE(ads.IsVideoLoaded());
    // The first unit does not fill, so the ad on hand comes from the second entry and the index
    // stands at 1. Asking for the show puts it back to 0 at once, before the ad has opened.
    ASSERT_EQ(ads.VideoIdIndexAdmob(), 1);
    ads.ShowRewardAd("LvlWMultiplied", nullptr);
    EXPECT_EQ(ads.VideoIdIndexAdmob(), 0);
    EXPECT_FALSE(ads.InterGapEnd());
    Frames(2);
    presenter.Last()->WatchedToEnd();
    presenter.Last()->Close();
    // A direct ad reschedules the gap 0.5 s short of interGap.
    Seconds(29.4);
    EXPECT_FALSE(ads.InterGapEnd());
    Seconds(0.2);
    EXPECT_TRUE(ads.InterGapEnd());
}

TEST_F(AdRewardedTest, AShowThatNeverOpensCallsBackFalseAfterFiveSeconds) {
    ReturningPlayer();
    // The presenter still gets a session but never opens it by itself, which lets the test open it
    // late.
    presenter.opens = false;
    AdManager& ads = Make();
    Seconds(10);
    ASSERT_TRUE(ads.IsVideoLoaded());
    std::vector<bool> results;
    ads.ShowRewardAd("LvlLSlots", [&](bool earned) { results.push_back(earned); });
    Seconds(4.9);
    EXPECT_TRUE(results.empty());
    Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Opening late changes nothing for the caller.
    presenter.Last()->Opened();
    presenter.Last()->WatchedToEnd();
    presenter.Last()->Close();
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdRewardedTest, AnInterstitialThatNeverOpensGivesTheClockBack) {
    ReturningPlayer();
    AdManager& ads = Make();
    Seconds(40);
    ASSERT_TRUE(ads.ReadyInter1());
    // Changed only after the ad has loaded, so the load succeeds and the silence hits the show
    // alone.
    profile->mediation.answers = false;  // the show is never answered
    std::vector<bool> results;
    ads.ShowInterstitial("LvlComplete", [&](bool shown) {
        results.push_back(shown);
        engine::Time::SetTimeScale(1.0f);
    });
    Seconds(4.9);
    // The clock is still stopped just before the limit, yet the limit runs out at 5 s. It
    // therefore cannot be counted in game time, which stands still here.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
