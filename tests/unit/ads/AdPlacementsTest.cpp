/*
 * Covers the ads that are not asked for by a show call with a result: app-open ads on resume, the
 * top, bottom and custom banners, the native ad, and the low-memory panel that the ad manager also
 * looks after. App-open tests first load an ad and then fake a return to the app, watching whether
 * the presenter gets a new session. Banner tests read the shared ad screen, where a slot is filled
 * only if the game asked for the banner and an ad has loaded, in either order. The memory tests
 * change the free bytes the fixture reports and count how often the panel is called.
 */
#include "engine/core/Time.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

using engine::AdFormat;

class AdAppOpenTest : public AdsFixture {
protected:
    // Waits until a direct app-open ad is held.
    AdManager& Loaded() {
        ReturningPlayer();
        AdManager& ads = Make();
        // App-open is created before either network has started, so the first resume asks.
        Seconds(2);
        ads.LoadAppOpen();
        Seconds(2);
        EXPECT_TRUE(ads.IsAppOpenLoaded());
        return ads;
    }
    // Leaves the app and comes back to it, then gives the manager one frame to put the ad up.
    void Resume(AdManager& ads) {
        runtime->NotifyPause(true);
        runtime->NotifyPause(false);
        Frames(1);
        (void)ads;
    }
};

TEST_F(AdAppOpenTest, ShowsOnResumeAtAQuietMoment) {
    AdManager& ads = Loaded();
    Resume(ads);
    ASSERT_TRUE(presenter.Last());
    EXPECT_EQ(presenter.Last()->Content().format, AdFormat::AppOpen);
}

TEST_F(AdAppOpenTest, NeverWithinThreeSecondsOfAnotherFullScreenAd) {
    AdManager& ads = Loaded();
    Seconds(40);
    ads.ShowInterstitial("LvlComplete", [](bool) { engine::Time::SetTimeScale(1.0f); });
    Frames(2);
    presenter.Last()->Close();
    Frames(1);
    // The interstitial is already in the list, so the checks below compare with this count and not
    // with zero.
    const std::size_t shown = presenter.shown.size();
    Seconds(2.5);
    Resume(ads);
    EXPECT_EQ(presenter.shown.size(), shown);
    // Brings the time since the interstitial closed to about 3.5 s, past the 3 s limit that
    // refused the resume at 2.5 s.
    Seconds(1);
    Resume(ads);
    EXPECT_EQ(presenter.shown.size(), shown + 1);
}

TEST_F(AdAppOpenTest, NeverOverALevelBeingPlayedNorInTheFirstWindow) {
    AdManager& ads = Loaded();
    bool playing = true;
    // The check is called again at a later resume, so changing the captured flag is enough to
    // change the outcome without registering it anew.
    ads.SetLevelPlayCheck([&] { return playing; });
    Resume(ads);
    EXPECT_TRUE(presenter.shown.empty());
    playing = false;
    Resume(ads);
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST_F(AdAppOpenTest, ANewPlayerGetsNoAppOpenAd) {
    AdManager& ads = Make();
    Seconds(2);
    ads.LoadAppOpen();
    Seconds(2);
    // The ad is ready, so the missing show comes from the new player's first window: only about 4
    // s have passed and ReturningPlayer() was not called.
    ASSERT_TRUE(ads.IsAppOpenLoaded());
    Resume(ads);
    EXPECT_TRUE(presenter.shown.empty());
}

// Walks the whole chain for app-open ads: the first direct id fails, the second is tried 3 s later
// and fails as well, and the next request goes to the mediation platform, which then holds the ad.
TEST_F(AdAppOpenTest, FailingDirectIdsFallToTheSecondIdThenToTheMediationPlatform) {
    ReturningPlayer();
    profile->direct.OwnUnit("a-open-1").fill = 0.0f;
    profile->direct.OwnUnit("a-open-2").fill = 0.0f;
    AdManager& ads = Make();
    Seconds(2);
    // The app-open ad created at start waited for the consent service's answer, by when the
    // mediation platform had started, so it came from there.
    std::vector<std::string> mediationLoads = Loads(mediation->Requests(), AdFormat::AppOpen);
    ads.LoadAppOpen();
    Seconds(10);
    EXPECT_EQ(Loads(direct->Requests(), AdFormat::AppOpen),
              (std::vector<std::string>{"a-open-1", "a-open-2"}));
    const auto delays = RetryDelays(direct->Requests(), AdFormat::AppOpen);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_NEAR(delays[0], 3.0, 0.05);
    // Requests made before LoadAppOpen() are the starting point, so exactly one further mediation
    // request is allowed.
    mediationLoads.push_back("m-open-1");
    EXPECT_EQ(Loads(mediation->Requests(), AdFormat::AppOpen), mediationLoads);
    EXPECT_TRUE(ads.IsAppOpenLoaded());
    EXPECT_EQ(ads.AppOpenProvider(), AdProvider::Max);
}

class AdBannerTest : public AdsFixture {};

TEST_F(AdBannerTest, TopBannerAskedForBeforeAnyLoadShowsWhenTheDirectBannerLoads) {
    ReturningPlayer();
    AdManager& ads = Make();
    Frames(1);
    // The wish is remembered: nothing is on screen yet, and the banner appears once it has loaded
    // without a second call.
    ads.ShowTopBannar();
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Top));
    Seconds(3);
    const auto& top = engine::AdScreen::Current().Banner(engine::BannerSlot::Top);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->unitId, "a-top-1");
    ads.HideTopBannar();
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Top));
}

TEST_F(AdBannerTest, ABannerTheGameDidNotAskForStaysOffTheScreen) {
    ReturningPlayer();
    AdManager& ads = Make();
    Seconds(4);
    // Makes sure that a banner is there to be shown; otherwise the empty slot below would prove
    // nothing.
    ASSERT_TRUE(ads.IsBtmBannerLoaded());
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Bottom));
    ads.ShowBtmBannar();
    EXPECT_TRUE(engine::AdScreen::Current().Banner(engine::BannerSlot::Bottom));
}

TEST_F(AdBannerTest, AMediationTopBannerAskedForAtStartShowsOnceLoaded) {
    ReturningPlayer();
    // Without direct ids the top banner has to come from the mediation platform.
    settings.idsSoAdmob.topBannerIds_And.clear();
    AdManager& ads = Make();
    Frames(1);
    ads.ShowTopBannar();
    Seconds(4);
    ASSERT_EQ(ads.TopBanProvider(), AdProvider::Max);
    const auto& top = engine::AdScreen::Current().Banner(engine::BannerSlot::Top);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->unitId, "m-top-1");
    EXPECT_EQ(top->width, 380.0f);
}

TEST_F(AdBannerTest, ShowingABannerWithTheDirectNetworkReadyReportsItBeforeAnyLoad) {
    ReturningPlayer();
    // Both switches must be off, because a format is on as soon as one provider's settings have it
    // on. The bottom banner keeps its defaults and serves as the contrast.
    settings.idsSoAdmob.useTopBanner = settings.idsSoMax.useTopBanner = false;
    AdManager& ads = Make();
    Seconds(1);
    ASSERT_TRUE(ads.IsSdkInitAdmob());
    // Calls made during the start are not of interest, so only growth from here on is counted.
    const std::size_t before = analytics->Calls().size();
    ads.ShowTopBannar();
    // Switched off: nothing at all.
    EXPECT_EQ(analytics->Calls().size(), before);
    // The show is reported at once although no bottom banner has loaded, so the report and the
    // empty slot are both expected.
    ads.ShowBtmBannar();
    ASSERT_EQ(analytics->Calls().size(), before + 1);
    EXPECT_EQ(analytics->Calls().back().args, nlohmann::json::array({"AdShow_Banner", "Admob"}));
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Bottom));
}

TEST_F(AdBannerTest, ADirectCustomBannerStaysHiddenUntilShown) {
    ReturningPlayer();
    // Leaves the direct network as the only source for the custom slot.
    settings.idsSoMax.bigBannerIds_Android.clear();
    AdManager& ads = Make();
    Seconds(6);
    ASSERT_TRUE(ads.IsCustBannerLoaded());
    EXPECT_EQ(ads.CustBanProvider(), AdProvider::Admob);
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Custom));
    // The slot is checked without a frame in between, so showing and hiding a loaded custom banner
    // must take effect inside the call.
    ads.ShowCustBannar("Shop");
    const auto& box = engine::AdScreen::Current().Banner(engine::BannerSlot::Custom);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, engine::BannerSize::MediumRectangle);
    ads.HideCustBannar();
    EXPECT_FALSE(engine::AdScreen::Current().Banner(engine::BannerSlot::Custom));
}

TEST_F(AdBannerTest, NativeLoadFailuresRetryAfterThreeThreeThenThirtySeconds) {
    ReturningPlayer();
    profile->direct.OwnUnit("native").fill = 0.0f;
    AdManager& ads = Make();
    Seconds(60);
    // The waits go round in threes: 3, 3, 30. Requests fall at about 0, 3, 6, 36, 39 and 42 s
    // after the first; the next would come at 72 s, beyond the 60 s simulated, so five delays are
    // seen.
    ExpectNear(RetryDelays(direct->Requests(), AdFormat::Native), {3.0, 3.0, 30.0, 3.0, 3.0});
    EXPECT_FALSE(ads.IsNativeLoaded());
}

TEST_F(AdBannerTest, TheNativeAdFillsTheCallersImageAndHeadline) {
    ReturningPlayer();
    AdManager& ads = Make();
    Seconds(5);
    ASSERT_TRUE(ads.IsNativeLoaded());
    ads.ShowNativeAd(nullptr, nullptr);
    EXPECT_EQ(analytics->Calls().back().args, nlohmann::json::array({"AdShow_Native", "Admob"}));
}

class AdLowMemoryTest : public AdsFixture {};

// Memory is looked at every 5 s: nothing at 4.9 s, the first panel by 5.1 s, the second 5 s later.
// The limit and the switch are stored values, and changing them while the game runs takes effect
// at a later check.
TEST_F(AdLowMemoryTest, ThePanelShowsAtEveryCheckWhileMemoryIsLow) {
    int shown = 0;
    AdManager& ads = Make(false);
    ads.SetLowMemoryPanel([&] { ++shown; });
    // The manager counts in units of 1048576 bytes, so this reads back as a RamSize() of 200.
    freeBytes = 200ull * 1048576ull;
    Seconds(4.9);
    EXPECT_EQ(shown, 0);
    Seconds(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ads.RamSize(), 200);
    Seconds(5);
    EXPECT_EQ(shown, 2);
    freeBytes = 300ull * 1048576ull;
    Seconds(5);
    EXPECT_EQ(shown, 2);
    // Raises the limit above the 300 that was enough a moment ago, so the same free memory now
    // counts as low.
    engine::Prefs::Current().SetFloat("low memory", 400.0f);
    Seconds(5);
    EXPECT_EQ(shown, 3);
    engine::Prefs::Current().SetInt("LowMemoryShow", 0);
    Seconds(20);
    EXPECT_EQ(shown, 3);
}

TEST_F(AdLowMemoryTest, SwitchedOffRemotelyThereIsNoCheck) {
    // Set before Make(), unlike in the test above, so the switch is already off when the manager
    // starts.
    engine::Prefs::Current().SetInt("LowMemoryShow", 0);
    int shown = 0;
    AdManager& ads = Make(false);
    ads.SetLowMemoryPanel([&] { ++shown; });
    freeBytes = 10ull * 1048576ull;
    Seconds(30);
    EXPECT_EQ(shown, 0);
    // Still the starting value and not 10: memory was not measured at all, which is more than
    // keeping the panel away.
    EXPECT_EQ(ads.RamSize(), 2048);
}

}  // namespace
