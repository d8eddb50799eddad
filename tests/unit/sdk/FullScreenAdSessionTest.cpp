#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/FullScreenAdSession.h"
#include "engine/sdk/StandInMediationPlatform.h"

namespace {

using engine::AdFormat;
using engine::FullScreenAdSession;

// The steps a screen reports, written as letters: o opened, w watched, c closed, f failed.
struct StepCase {
    AdFormat format;
    // Replayed from left to right, one call on the session for each letter.
    std::string steps;
    std::string heard;  // what the provider heard, the same letters, e for earned
};

class SessionTest : public testing::TestWithParam<StepCase> {};

// The handlers write into one string, so a comparison covers order as well as count. For a
// rewarded ad "owwcc" must give "oec": the second w and the second c add nothing, and the reward
// is heard before the close.
TEST_P(SessionTest, EachOutcomeIsPassedOnOnceAndInASoundOrder) {
    // Declared before the session because the handlers hold a reference to it.
    std::string heard;
    FullScreenAdSession::Handlers handlers;
    handlers.opened = [&] { heard += 'o'; };
    handlers.rewardEarned = [&] { heard += 'e'; };
    handlers.closed = [&] { heard += 'c'; };
    handlers.failedToShow = [&](const std::string&) { heard += 'f'; };
    FullScreenAdSession session({GetParam().format, "unit", "net", 3.0f, 5.0f}, handlers);
    for (char step : GetParam().steps) {
        switch (step) {
            case 'o':
                session.Opened();
                break;
            case 'w':
                session.WatchedToEnd();
                break;
            case 'c':
                session.Close();
                break;
            // Stands for 'f', but any other letter would also end up here, so a typing slip in a
            // case counts as a failed show.
            default:
                session.FailToShow("gone");
        }
    }
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Sdk, SessionTest,
    testing::Values(StepCase{AdFormat::Rewarded, "owc", "oec"},
                    StepCase{AdFormat::Rewarded, "oc", "oc"},         // closed early: no reward
                    StepCase{AdFormat::Rewarded, "ocw", "oc"},        // nothing after the end
                    StepCase{AdFormat::Rewarded, "owwcc", "oec"},     // each outcome once
                    StepCase{AdFormat::Rewarded, "wc", ""},           // not open yet
                    StepCase{AdFormat::Interstitial, "owc", "oc"},    // only rewarded ads pay
                    StepCase{AdFormat::Interstitial, "fo", "f"},      // a failed show never opens
                    StepCase{AdFormat::Interstitial, "ofc", "of"}));  // failing ends it too

class StandInTest : public testing::Test {
protected:
    // Preferences and the runtime are in place before the platform is created. The profile is
    // shared with the platform, which lets a test change it after this point and still affect
    // later loads.
    void SetUp() override {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        profile = std::make_shared<engine::StandInAdProfile>();
        // With no latency a request is answered by the single frame that Load runs after it.
        profile->mediation.anyUnit.latencySeconds = 0.0f;
        mediation = std::make_unique<engine::StandInMediationPlatform>(profile);
        mediation->Events(AdFormat::Interstitial).OnAdLoaded.Subscribe([this](std::string) {
            ++loaded;
        });
        mediation->Events(AdFormat::Interstitial)
            .OnAdLoadFailed.Subscribe([this](std::string, int code) { failures.push_back(code); });
        mediation->Events(AdFormat::Interstitial)
            .OnAdDisplayFailed.Subscribe([this](std::string, int) { ++displayFailed; });
    }
    // Runs a frame after each request, so requests are answered one at a time instead of piling
    // up.
    void Load(int times) {
        for (int i = 0; i < times; ++i) {
            mediation->LoadAd(AdFormat::Interstitial, "unit");
            runtime->Frame();
        }
    }

    // Declared ahead of the platform, so it is destroyed after it.
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::StandInAdProfile> profile;
    std::unique_ptr<engine::StandInMediationPlatform> mediation;
    int loaded = 0;
    int displayFailed = 0;
    std::vector<int> failures;
};

// The tolerance accepts from 92 to 148 loads out of 400, around the expected 120. Seeding again
// with the same value must then repeat the exact count, which would fail if the draws came from
// another source of chance.
TEST_F(StandInTest, AFillChanceIsDrawnFromTheSeededGenerator) {
    profile->mediation.OwnUnit("unit").fill = 0.3f;
    engine::Random::Seed(5);
    Load(400);
    EXPECT_NEAR(loaded / 400.0, 0.3, 0.07);
    const int first = loaded;
    // The counter keeps adding up across calls to Load, so it is cleared before the second run.
    loaded = 0;
    engine::Random::Seed(5);
    Load(400);
    EXPECT_EQ(loaded, first);
}

// Two loads must give two failures, each with the code set on the unit.
TEST_F(StandInTest, AnUnfilledLoadReportsTheUnitsErrorCode) {
    profile->mediation.OwnUnit("unit").fill = 0.0f;
    profile->mediation.OwnUnit("unit").errorCode = 204;
    Load(2);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failures, (std::vector<int>{204, 204}));
}

// Silence is different from failure: 30 requests with a frame each raise neither a loaded nor a
// failed event, and the start callback stays uncalled.
TEST_F(StandInTest, AProviderThatDoesNotAnswerNeverReports) {
    profile->mediation.answers = false;
    bool started = false;
    mediation->InitializeSdk([&] { started = true; });
    Load(30);
    EXPECT_FALSE(started);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(StandInTest, WithoutAPresenterALoadedAdFailsToShow) {
    Load(1);
    // Makes sure the later failure comes from showing the ad and not from a missing load.
    ASSERT_TRUE(mediation->IsAdReady(AdFormat::Interstitial, "unit"));
    mediation->ShowAd(AdFormat::Interstitial, "unit");
    runtime->Frame();
    EXPECT_EQ(displayFailed, 1);
    // The failed show uses the ad up, so another load is needed before the next attempt.
    EXPECT_FALSE(mediation->IsAdReady(AdFormat::Interstitial, "unit"));
    EXPECT_EQ(engine::AdScreen::Current().FullScreen(), nullptr);
}

}  // namespace
