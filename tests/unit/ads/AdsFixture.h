#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/StandInConsentService.h"
#include "engine/sdk/StandInDirectNetwork.h"
#include "engine/sdk/StandInMediationPlatform.h"
#include "game/ads/AdManager.h"
#include "tests/unit/ads/RecordedAdAnalytics.h"

// What a test sees on the ad screen: every full-screen ad is put up (opened) at once unless the
// test says otherwise, and stays until the test closes, watches or fails it.
class TestAdPresenter : public engine::AdPresenter {
public:
    void ShowFullScreen(std::shared_ptr<engine::FullScreenAdSession> session) override {
        shown.push_back(session);
        if (opens) {
            session->Opened();
        }
    }
    void ShowBanner(engine::BannerSlot, const engine::BannerContent&) override {}
    void HideBanner(engine::BannerSlot) override {}
    void ShowConsentForm(std::function<void(bool)> onAnswer) override {
        consentAnswer = std::move(onAnswer);
    }

    std::shared_ptr<engine::FullScreenAdSession> Last() const {
        return shown.empty() ? nullptr : shown.back();
    }

    bool opens = true;
    std::vector<std::shared_ptr<engine::FullScreenAdSession>> shown;
    std::function<void(bool)> consentAnswer;
};

// A runtime on the manual clock (1/60 s a frame) with a memory store, the stand-in providers on
// a profile of fixed latencies, a test presenter, and an ad manager with two ids per format
// and provider. Each test changes the profile or the settings before Make.
class AdsFixture : public testing::Test {
protected:
    static constexpr int FramesPerSecond = 60;

    void SetUp() override {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::Random::Seed(7);
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::AdScreen::Current().SetPresenter(presenter, presenterLife.Watch());
        profile = std::make_shared<engine::StandInAdProfile>();
        for (engine::StandInProviderProfile* provider : {&profile->direct, &profile->mediation}) {
            provider->initSeconds = 0.1f;
            provider->anyUnit.latencySeconds = 0.5f;
            provider->anyUnit.fill = 1.0f;
        }
        profile->direct.anyUnit.value = 0.25;
        profile->direct.anyUnit.currency = "EUR";
        profile->mediation.anyUnit.value = 0.5;
        profile->mediation.anyUnit.network = "Mintegral";
        settings.sdkId = std::string(86, 'k');
        settings.idsSoAdmob.allowAdsDebugs = settings.idsSoMax.allowAdsDebugs = false;
        settings.nativeAdId = "native";
        for (AdIdsSo* ids : {&settings.idsSoAdmob, &settings.idsSoMax}) {
            const std::string p = ids == &settings.idsSoAdmob ? "a-" : "m-";
            ids->appOpenIds_Android = {p + "open-1", p + "open-2"};
            ids->topBannerIds_And = {p + "top-1", p + "top-2"};
            ids->btmBannerIds_And = {p + "btm-1", p + "btm-2"};
            ids->bigBannerIds_Android = {p + "big-1", p + "big-2"};
            ids->interstitialIds_Android = {p + "inter-1", p + "inter-2"};
            ids->videoIds_Android = {p + "video-1", p + "video-2"};
        }
    }

    void TearDown() override { runtime.reset(); }

    // The manager, started (SetSdkData) on its first frame as the game starts it.
    AdManager& Make(bool start = true) {
        direct = std::make_shared<engine::StandInDirectNetwork>(profile);
        mediation = std::make_shared<engine::StandInMediationPlatform>(profile);
        consent = std::make_shared<engine::StandInConsentService>(profile);
        analytics = std::make_shared<RecordedAdAnalytics>();
        AdManager& manager = engine::GameObject::Create("Systems").AddComponent<AdManager>();
        manager.SetProviders(direct, mediation, consent);
        manager.SetSettings(settings);
        manager.SetAnalytics(analytics);
        manager.SetMemoryReader([this] { return freeBytes; });
        manager.SetStartsWithoutRemoteSettings(start);
        return manager;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * FramesPerSecond + 0.5)); }

    // Frames run until the condition holds (checked after each), or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 60 * 300) {
        for (int i = 1; i <= limit; ++i) {
            runtime->Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    // A player who has played before: no first-time window.
    static void ReturningPlayer() { engine::Prefs::Current().SetInt("FirstTimePlay", 0); }

    // The mediation (or direct) loads of a format's units, in order.
    std::vector<std::string> Loads(const std::vector<engine::StandInRequest>& requests,
                                   engine::AdFormat format) const {
        std::vector<std::string> units;
        for (const engine::StandInRequest& request : requests) {
            if (request.format == format) {
                units.push_back(request.unitId);
            }
        }
        return units;
    }

    // How long each load of a format waited after the answer to the load before it: the retry
    // delay (the stand-ins answer after latencySeconds).
    std::vector<double> RetryDelays(const std::vector<engine::StandInRequest>& requests,
                                    engine::AdFormat format, double latencySeconds = 0.5) const {
        std::vector<double> delays;
        std::optional<double> previous;
        for (const engine::StandInRequest& request : requests) {
            if (request.format != format) {
                continue;
            }
            if (previous) {
                delays.push_back(request.realtime - *previous - latencySeconds);
            }
            previous = request.realtime;
        }
        return delays;
    }

    // Each delay within a frame or two of the expected one (a posted load runs at the next
    // update).
    static void ExpectNear(const std::vector<double>& delays, const std::vector<double>& expected) {
        ASSERT_GE(delays.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(delays[i], expected[i], 0.05) << "retry " << i;
        }
    }

    std::unique_ptr<engine::Runtime> runtime;
    TestAdPresenter presenter;
    engine::LifeToken presenterLife;
    std::shared_ptr<engine::StandInAdProfile> profile;
    AdSettings settings;
    std::shared_ptr<engine::StandInDirectNetwork> direct;
    std::shared_ptr<engine::StandInMediationPlatform> mediation;
    std::shared_ptr<engine::StandInConsentService> consent;
    std::shared_ptr<RecordedAdAnalytics> analytics;
    std::optional<std::uint64_t> freeBytes = 4096ull * 1048576ull;
};
