/*
 * Drives interstitials through the ad manager on a simulated clock: when one may be shown, what
 * the caller hears, and how loading moves between the mediation list and the direct list when
 * units do not fill. A test sets the player, settings and profile first, then calls Make(), lets
 * time pass, and only then asks for a show. An ad that opens becomes a session in the presenter,
 * which the test closes by hand. A shown interstitial stops the game clock, and the gaps are
 * counted on that clock, so callbacks here set the time scale back to 1 before time is advanced
 * again.
 */
#include "engine/core/Time.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using engine::AdFormat;

// A returning player 40 s into the run: both gaps of the start are over only for the short one
// (the long one is 120 s), and a mediation interstitial is loaded.
class AdInterstitialTest : public AdsFixture {
protected:
    // Uses EXPECT where a test would use ASSERT, because a fatal check can only stand in a
    // function that returns void.
    AdManager& Ready() {
        ReturningPlayer();
        AdManager& ads = Make();
        Seconds(40);
        EXPECT_TRUE(ads.ReadyInter1());
        return ads;
    }

    // Shows and closes one interstitial; the result its caller got.
    std::optional<bool> ShowAndClose(AdManager& ads) {
        // Stays empty if the callback never runs, which keeps "no answer" apart from "refused".
        std::optional<bool> result;
        ads.ShowInterstitial("LvlRestart", [&](bool shown) {
            result = shown;
            // Without this the time scale would stay 0 after the ad, and the gaps the tests wait
            // for would never run out.
            engine::Time::SetTimeScale(1.0f);
        });
        Frames(2);
        // After a refused show the last session is either absent or an older one that is already
        // closed, so only an open session is closed.
        if (auto session = presenter.Last(); session && session->IsOpen()) {
            session->Close();
        }
        Frames(1);
        return result;
    }
};

TEST_F(AdInterstitialTest, ASecondInterstitialTenSecondsLaterIsRefused) {
    AdManager& ads = Ready();
    EXPECT_EQ(ShowAndClose(ads), std::optional<bool>(true));
    Seconds(10);
    // The answers are collected in a list and compared without a frame in between: a refusal has
    // to come inside the call, and exactly once.
    std::vector<bool> results;
    ads.ShowInterstitial("LvlRestart", [&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(ads.InterSeen(), 1);
}

// After a mediation show the short gap ends interGap - 0.1 s later, on the game clock.
struct GapCase {
    // Seconds of game time that pass after the ad has been closed.
    double after;
    // Whether the short gap is expected to be over by then.
    bool first;
    // Whether the long gap is expected to be over by then.
    bool second;
};

class GapTest : public AdInterstitialTest, public testing::WithParamInterface<GapCase> {};

TEST_P(GapTest, GapsEndOnTheGameClock) {
    AdManager& ads = Ready();
    Seconds(100);  // the long gap of the start is over too
    ASSERT_TRUE(ads.ReadyInter2());
    ShowAndClose(ads);
    const double since = engine::Time::timeAsDouble();
    Seconds(GetParam().after - (engine::Time::timeAsDouble() - since));
    EXPECT_EQ(ads.InterGapEnd(), GetParam().first);
    EXPECT_EQ(ads.InterGapEnd2(), GetParam().second);
}

// The cases sit on both sides of each edge. With an interGap of 30 the short gap ends at 29.9 s,
// so 29.8 is too early and 30.0 is enough; 119.8 and 120.0 do the same for the long gap.
INSTANTIATE_TEST_SUITE_P(Ads, GapTest,
                         testing::Values(GapCase{10.0, false, false}, GapCase{29.8, false, false},
                                         GapCase{30.0, true, false}, GapCase{119.8, true, false},
                                         GapCase{120.0, true, true}));

// The requests come at roughly 0, 9 and 18 s. The gap opened by the first ad lasts 29.9 s, so the
// second and third are refused and the presenter has seen a single ad.
TEST_F(AdInterstitialTest, ThreeRestartsWithinThirtySecondsShowOneInterstitial) {
    AdManager& ads = Ready();
    std::vector<bool> results;
    for (int restart = 0; restart < 3; ++restart) {
        ads.ShowInterstitial("LvlRestart", [&](bool shown) {
            results.push_back(shown);
            engine::Time::SetTimeScale(1.0f);
        });
        Frames(2);
        if (auto session = presenter.Last(); session && session->IsOpen()) {
            session->Close();
        }
        Seconds(9);
    }
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(presenter.shown.size(), 1u);
}

// A rewarded ad starts the same short gap as an interstitial: 29.8 s after it closes the gap still
// holds, and at 30 s it is over.
TEST_F(AdInterstitialTest, ARewardedShowHoldsInterstitialsBackForTheGap) {
    AdManager& ads = Ready();
    ASSERT_TRUE(ads.IsVideoLoaded());
    ads.ShowRewardAd("LvlWMultiplied", nullptr);
    Frames(2);
    presenter.Last()->Close();
    EXPECT_FALSE(ads.ReadyInter1());
    Seconds(29.8);
    EXPECT_FALSE(ads.InterGapEnd());
    Seconds(0.2);
    EXPECT_TRUE(ads.InterGapEnd());
}

TEST_F(AdInterstitialTest, TheGameClockStandsStillBehindAnInterstitial) {
    AdManager& ads = Ready();
    ads.ShowInterstitial("LvlComplete", [](bool) { engine::Time::SetTimeScale(1.0f); });
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Twice the length of the short gap, so the gap would be over by now if it were counted in
    // real time.
    Seconds(60);  // the player looks at the ad for a minute
    EXPECT_FALSE(ads.InterGapEnd());
    presenter.Last()->Close();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The full 30 s still have to be played after the ad: 29 s are not enough, one more is.
    Seconds(29);
    EXPECT_FALSE(ads.InterGapEnd());
    Seconds(1);
    EXPECT_TRUE(ads.InterGapEnd());
}

TEST_F(AdInterstitialTest, ProgressHeldBackIsCommittedBeforeTheAdCoversTheGame) {
    AdManager& ads = Ready();
    engine::PrefsStore& store = engine::Prefs::Current();
    // From here the store keeps its writes back, so the coins set next are pending when the ad is
    // asked for.
    ASSERT_TRUE(store.HoldWrites());
    store.SetInt("CurrencyCoins", 1250);
    ads.ShowInterstitial("LvlComplete", nullptr);
    // No frame has passed, so the hold must be ended inside ShowInterstitial itself. The value
    // check after it makes sure that the pending coins were kept and not dropped.
    EXPECT_FALSE(store.IsHoldingWrites());
    EXPECT_EQ(store.GetInt("CurrencyCoins"), 1250);
}

TEST_F(AdInterstitialTest, ForcedInterstitialIgnoresTheGaps) {
    AdManager& ads = Ready();
    ShowAndClose(ads);
    // Far inside the gap left by the first ad, where an ordinary show is refused.
    Seconds(1);
    std::optional<bool> forced;
    ads.ShowInterForce("", [&](bool shown) { forced = shown; });
    Frames(2);
    ASSERT_TRUE(presenter.Last()->IsOpen());
    presenter.Last()->Close();
    Frames(1);
    EXPECT_EQ(forced, std::optional<bool>(true));
}

TEST_F(AdInterstitialTest, ForcedInterstitialIsRefusedInTheFirstWindow) {
    AdManager& ads = Make();
    Seconds(20);
    // An ad is ready after 20 s, so the refusal below can only come from the new player's first
    // window and not from a lack of ads.
    ASSERT_TRUE(ads.IsInterLoaded());
    std::vector<bool> results;
    ads.ShowInterForce("", [&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(presenter.shown.empty());
}

// The first mediation unit fails, the second is asked for 3 s later and fails too, and after
// another 3 s the load goes to the first direct unit, which fills. Two mediation requests leave
// one delay between them, hence the single 3.0.
TEST_F(AdInterstitialTest, MediationFailuresRetryEveryThreeSecondsThenFallToTheDirectList) {
    ReturningPlayer();
    profile->mediation.OwnUnit("m-inter-1").fill = 0.0f;
    profile->mediation.OwnUnit("m-inter-2").fill = 0.0f;
    AdManager& ads = Make();
    Seconds(14);
    EXPECT_EQ(Loads(mediation->Requests(), AdFormat::Interstitial),
              (std::vector<std::string>{"m-inter-1", "m-inter-2"}));
    ExpectNear(RetryDelays(mediation->Requests(), AdFormat::Interstitial), {3.0});
    EXPECT_TRUE(ads.IsInterLoaded());
    EXPECT_EQ(ads.InterProvider(), AdProvider::Admob);
    EXPECT_EQ(Loads(direct->Requests(), AdFormat::Interstitial),
              std::vector<std::string>{"a-inter-1"});
}

TEST_F(AdInterstitialTest, WithTheDirectListEmptyLoadsKeepFallingToItAndWaitTheLongDelay) {
    ReturningPlayer();
    // Takes away the list that would otherwise catch the load after the second mediation failure.
    settings.idsSoAdmob.interstitialIds_Android.clear();
    profile->mediation.OwnUnit("m-inter-1").fill = 0.0f;
    profile->mediation.OwnUnit("m-inter-2").fill = 0.0f;
    AdManager& ads = Make();
    Seconds(80);
    // 3 s after the second failure the load falls to the direct list, whose emptiness counts as
    // one more failure: the mediation list is tried again after the long delay.
    EXPECT_EQ(Loads(mediation->Requests(), AdFormat::Interstitial),
              (std::vector<std::string>{"m-inter-1", "m-inter-2", "m-inter-1", "m-inter-2",
                                        "m-inter-1"}));
    // With L for interLongD and answer times left aside, the five requests fall at 0, 3, 6 + L, 9
    // + L and 12 + 2L seconds after the first. The wait between two rounds is the short retry plus
    // the long delay.
    ExpectNear(RetryDelays(mediation->Requests(), AdFormat::Interstitial),
               {3.0, 3.0 + AdManager::interLongD, 3.0, 3.0 + AdManager::interLongD});
    EXPECT_TRUE(Loads(direct->Requests(), AdFormat::Interstitial).empty());
    EXPECT_FALSE(ads.IsInterLoaded());
}

TEST_F(AdInterstitialTest, WithTheDirectNetworkSilentTheMediationListStartsAgainLater) {
    ReturningPlayer();
    // The direct list still has its ids here, but the network behind it gives no answer. The
    // mediation list is expected to keep the same rhythm as with an empty direct list.
    profile->direct.answers = false;
    profile->mediation.OwnUnit("m-inter-1").fill = 0.0f;
    profile->mediation.OwnUnit("m-inter-2").fill = 0.0f;
    Make();
    Seconds(50);
    // The short retry finds nothing to fall to, so the list starts again after the long delay.
    ExpectNear(RetryDelays(mediation->Requests(), AdFormat::Interstitial),
               {3.0, 3.0 + AdManager::interLongD, 3.0});
}

TEST_F(AdInterstitialTest, DirectFailuresWalkTheListThenWaitThirtySeconds) {
    ReturningPlayer();
    // With no mediation ids the loads start on the direct list.
    settings.idsSoMax.interstitialIds_Android.clear();
    profile->direct.OwnUnit("a-inter-1").fill = 0.0f;
    profile->direct.OwnUnit("a-inter-2").fill = 0.0f;
    Make();
    Seconds(50);
    EXPECT_EQ(Loads(direct->Requests(), AdFormat::Interstitial),
              (std::vector<std::string>{"a-inter-1", "a-inter-2", "a-inter-1", "a-inter-2"}));
    // After the last direct id the wait is interLongD alone. The extra 3 s seen on the mediation
    // list are missing, since there is no further list to fall to.
    ExpectNear(RetryDelays(direct->Requests(), AdFormat::Interstitial),
               {3.0, AdManager::interLongD, 3.0});
}

TEST_F(AdInterstitialTest, ARefusedShowAnswersAtOnceAndLeavesTheTimeScaleAlone) {
    ReturningPlayer();
    // Neither network fills any unit, so after 40 s the gaps are over but there is nothing to
    // show.
    profile->mediation.anyUnit.fill = 0.0f;
    profile->direct.anyUnit.fill = 0.0f;
    AdManager& ads = Make();
    Seconds(40);
    std::vector<bool> results;
    ads.ShowInterstitial("LvlLExit", [&](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool>{false});
    // The callback leaves the time scale alone on purpose: a value of 1 proves that the refused
    // show never stopped the clock.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
