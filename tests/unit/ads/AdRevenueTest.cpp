/*
 * Follows the money: when an ad is paid for, the ad manager has to tell analytics twice, once with
 * the full record of the impression and once with a short type, provider and value. The recorder
 * in the fixture keeps calls in order with their arguments as JSON, and the tests compare those.
 * Interstitials and rewarded ads are checked for both providers, and the mediation top banner has
 * a test of its own because it reports the network that served it.
 */
#include "tests/unit/ads/AdsFixture.h"

namespace {

using nlohmann::json;

struct RevenueCase {
    const char* name;
    bool viaMax;
    bool rewarded;
    json revenuePaid;  // amount, currency, unit, format tag, provider label
    json adRev;        // type, provider, value
};

class RevenueTest : public AdsFixture, public testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, EveryPaidImpressionReachesBothAnalyticsManagers) {
    const RevenueCase& c = GetParam();
    ReturningPlayer();
    // With empty mediation lists both formats load from the direct network instead.
    if (!c.viaMax) {
        settings.idsSoMax.interstitialIds_Android.clear();
        settings.idsSoMax.videoIds_Android.clear();
    }
    // Banners earn revenue as well. Left on, their reports could land among the calls collected
    // below and break the exact comparison.
    settings.idsSoAdmob.useTopBanner = settings.idsSoMax.useTopBanner = false;
    settings.idsSoAdmob.useBottomBanner = settings.idsSoMax.useBottomBanner = false;
    settings.idsSoAdmob.useBigBanner = settings.idsSoMax.useBigBanner = false;
    AdManager& ads = Make();
    Seconds(40);
    const std::size_t before = analytics->Calls().size();
    if (c.rewarded) {
        ads.ShowRewardAd("LvlWMultiplied", nullptr);
    } else {
        ads.ShowInterstitial("LvlComplete", nullptr);
    }
    Frames(2);
    ASSERT_TRUE(presenter.Last() && presenter.Last()->IsOpen());
    std::vector<json> paid;
    for (std::size_t i = before; i < analytics->Calls().size(); ++i) {
        const RecordedAdAnalytics::Call& call = analytics->Calls()[i];
        // Plain events are skipped. What remains must be exactly two calls in this order, so a
        // missing, doubled or swapped report fails.
        if (call.method != "AdEvent") {
            paid.push_back(json::array({call.method, call.args}));
        }
    }
    EXPECT_EQ(paid, (std::vector<json>{json::array({"RevenuePaidEvent", c.revenuePaid}),
                                       json::array({"AdRev", c.adRev})}));
}

// The two reports do not use the same labels for one ad: the mediation platform is "max" in the
// first and "MAX" in the second, and a direct rewarded ad is "Video" in the first and "Rewarded"
// in the second.
INSTANTIATE_TEST_SUITE_P(
    Ads, RevenueTest,
    testing::Values(
        RevenueCase{"InterMax", true, false, json::array({0.5, "USD", "m-inter-1", "Inter", "max"}),
                    json::array({"Inter", "MAX", 0.5})},
        RevenueCase{"InterAdmob", false, false, json::array({0.25, "EUR", "", "Inter", "Admob"}),
                    json::array({"Inter", "Admob", 0.25})},
        RevenueCase{"RewardedMax", true, true,
                    json::array({0.5, "USD", "m-video-1", "Rewarded", "max"}),
                    json::array({"Rewarded", "MAX", 0.5})},
        RevenueCase{"RewardedAdmob", false, true, json::array({0.25, "EUR", "", "Video", "Admob"}),
                    json::array({"Rewarded", "Admob", 0.25})}),
    [](const testing::TestParamInfo<RevenueCase>& info) { return std::string(info.param.name); });

class AdBannerRevenueTest : public AdsFixture {};

TEST_F(AdBannerRevenueTest, TheMediationTopBannerNamesItsServingNetwork) {
    ReturningPlayer();
    settings.idsSoAdmob.topBannerIds_And.clear();
    Make();
    Seconds(5);
    // Guards against a loop that finds no banner revenue and so checks nothing.
    bool found = false;
    for (const RecordedAdAnalytics::Call& call : analytics->Calls()) {
        if (call.method == "RevenuePaidEvent" && call.args[3] == "banner") {
            // The last entry is the serving network, where interstitials and rewarded ads of the
            // mediation platform say "max". The currency is in small letters here and in capitals
            // there.
            EXPECT_EQ(call.args, json::array({0.5, "usd", "m-top-1", "banner", "Mintegral"}));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
