/*
 * Calls the analytics wrappers as the game does and compares the JSON events that the pipeline
 * announces, in places also the copies in its queue file. The fixture records the announced events
 * in order, and tests pick them out by kind. Game time comes from a manual clock, so durations can
 * be worked out exactly, but the dependency check answers from a real worker thread, so tests that
 * need it run frames in real time until it arrives. Tests that need another starting state, such
 * as a damaged queue file, build their own runtime.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/FireManager.h"
#include "game/analytics/GaManager.h"
#include "game/analytics/NoAdReason.h"
#include "game/persistence/CustomPrefs.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;

namespace {

class AnalyticsWrappers : public ::testing::Test {
protected:
    void SetUp() override {
        auto manual = std::make_unique<engine::ManualClock>();
        // The runtime takes ownership of the clock; this pointer is for advancing it and is good
        // as long as the runtime lives.
        clock = manual.get();
        runtime = std::make_unique<engine::Runtime>(std::move(manual));
        // A fresh store in memory for each test, so counters such as FireInterAd start at 0.
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        pipeline = &systems.AddComponent<AnalyticsPipeline>();
        // If this fails, gtest skips the test body, so ga and fire are not used while still null.
        ASSERT_TRUE(pipeline->OpenQueue(folder.Path()));
        ga = &systems.AddComponent<GaManager>();
        fire = &systems.AddComponent<FireManager>();
        // The event belongs to the class rather than to one pipeline, and the lambda captures
        // this, so the connection is kept as a member and ends with the fixture.
        recorded = AnalyticsPipeline::OnRecorded.Subscribe(
            [this](const json& event) { events.push_back(event); });
    }

    // Frames until the worker's answer reached the main thread, or five seconds.
    void WaitForDependencyCheck() {
        // The deadline is on the steady clock because the worker runs in real time, whatever the
        // manual clock says. A timeout reports nothing here; DependencyChecked simply stays false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fire->DependencyChecked() && std::chrono::steady_clock::now() < deadline) {
            runtime->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<json> OfKind(const std::string& kind) const {
        std::vector<json> found;
        for (const json& event : events) {
            if (event["kind"] == kind) {
                found.push_back(event);
            }
        }
        return found;
    }

    // Declared first and so destroyed last, after the runtime and the subscription are gone.
    TempFolder folder;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Runtime> runtime;
    AnalyticsPipeline* pipeline = nullptr;
    GaManager* ga = nullptr;
    FireManager* fire = nullptr;
    engine::ScopedConnection recorded;
    std::vector<json> events;
};

}  // namespace

TEST_F(AnalyticsWrappers, ProgressionAndDesignEventsCarryTheLevelIndexAndAreQueued) {
    ga->LevelComplete("Level", 4);
    ga->LevelFail("Level", 4);
    ga->DesignEvent("LvlRestart", 2.0f);
    ga->AdRev("Rewarded", "MAX", 0.0123f);
    ga->DesignEvent("LowMemory");

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["status"], "Complete");
    EXPECT_EQ(events[0]["names"], json::array({"Level"}));
    EXPECT_EQ(events[0]["score"], 4);
    EXPECT_EQ(events[1]["status"], "Fail");
    EXPECT_EQ(events[2]["event"], "LvlRestart");
    EXPECT_EQ(events[2]["value"], 2.0);
    EXPECT_EQ(events[3]["event"], "AdRev:Rewarded:MAX");
    // Written as the float's own decimal, not its double widening 0.012299999594688416.
    EXPECT_EQ(events[3]["value"].get<double>(), 0.0123);
    // A design event sent without a value has no such key at all, rather than a zero.
    EXPECT_FALSE(events[4].contains("value"));
    EXPECT_EQ(events[4]["sequence"].get<int>(), events[3]["sequence"].get<int>() + 1);

    const std::vector<QueuedEvent> queued = pipeline->Queue()->Oldest(10);
    ASSERT_EQ(queued.size(), 5u);
    // The stored copy is the announced event plus a session of 32 characters and a client time.
    // With those two removed, both must be equal.
    json stored = json::parse(queued[0].body);
    EXPECT_EQ(stored["session"].get<std::string>().size(), 32u);
    EXPECT_GT(stored["clientTime"].get<std::int64_t>(), 0);
    stored.erase("session");
    stored.erase("clientTime");
    EXPECT_EQ(stored, events[0]);
}

TEST(NoAdReasonTable, ErrorTextsMapExactly) {
    const std::pair<const char*, NoAdReason> cases[] = {
        {"Internal error", NoAdReason::InternalError},
        {"No fill", NoAdReason::NoFill},
        {"no fill", NoAdReason::Unknown},
        {"Invalid request", NoAdReason::InvalidRequest},
        {"Network error", NoAdReason::Offline},
        {"Network Error", NoAdReason::Offline},
        {"network error", NoAdReason::Unknown},
        {"", NoAdReason::Unknown},
    };
    // The match is exact and case-sensitive: "No fill" has its own reason while "no fill" is
    // Unknown, and "Network error" is accepted with either E but not with a small n.
    for (const auto& [text, reason] : cases) {
        EXPECT_EQ(GetLatestAdError(text), reason) << text;
    }
}

TEST_F(AnalyticsWrappers, TheRewardedShowCarriesItsScreenTimeWithoutTheBackground) {
    ga->Ad_VideoTimerStart("MAX");
    clock->Advance(2.0);
    runtime->Frame();
    // As a phone sends the game away: pause and resume between two frames, no frame between.
    ga->Ad_VideoTimerPause();
    // No frame runs during these 30 s, so a timer that read the clock just once a frame would
    // count them at the next frame. Pause and resume must therefore take effect at the moment of
    // the call.
    clock->Advance(30.0);
    ga->Ad_VideoTimerResume();
    clock->Advance(1.5);
    runtime->Frame();
    ga->AdShow_Reward_WithTime("MAX");
    ga->AdFailed_Reward("No fill", "Admob");
    ga->AdShow_CustBanner("Admob");

    const std::vector<json> ads = OfKind("ad");
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]["adType"], "rewarded_video");
    EXPECT_EQ(ads[0]["placement"], "[]");
    // The two frames (1/60 s each) count as screen time too; the 30 s away do not.
    EXPECT_EQ(ads[0]["durationMs"], 3533);
    EXPECT_EQ(ads[1]["action"], "failed_show");
    EXPECT_EQ(ads[1]["noAdReason"], "no_fill");
    EXPECT_EQ(ads[2]["custom"], (json{{"custom_ban", 0}}));
}

TEST_F(AnalyticsWrappers, AfterTheDependencyCheckTheLoginAndImpressionsAreSent) {
    fire->RevenuePaidEvent(0.0123, "USD", "unit", "REWARDED", "MAX");
    EXPECT_TRUE(OfKind("app_event").empty());
    WaitForDependencyCheck();
    ASSERT_TRUE(fire->DependencyChecked());
    fire->RevenuePaidEvent(0.0123, "USD", "unit", "REWARDED", "MAX");

    const std::vector<json> app = OfKind("app_event");
    // The login and one impression. The impression reported before the check was dropped, not held
    // back and sent later.
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app[0]["name"], "login");
    EXPECT_EQ(OfKind("user_property").at(0)["value"], "Google");
    EXPECT_EQ(app[1]["name"], "ad_impression");
    std::vector<std::string> names;
    for (const json& param : app[1]["params"]) {
        names.push_back(param["name"]);
    }
    // The order is part of the check, and the indices 0, 4 and 5 below rely on it.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    // The network passed in as "MAX" is sent under the platform name "AppLovin".
    EXPECT_EQ(app[1]["params"][0]["value"], "AppLovin");
    EXPECT_DOUBLE_EQ(app[1]["params"][4]["value"].get<double>(), 0.0123);
    EXPECT_EQ(app[1]["params"][5]["value"], "USD");
}

TEST_F(AnalyticsWrappers, MilestonesFireAtTheirCountsAndTheInterstitialCounterStops) {
    WaitForDependencyCheck();
    for (int call = 0; call < 120; ++call) {
        fire->InterSeen();
        fire->VideoSeen();
    }
    std::vector<std::string> milestones;
    for (const json& event : OfKind("app_event")) {
        // The login is sent once the dependency check has passed and is no milestone.
        if (event["name"] != "login") {
            milestones.push_back(event["name"]);
        }
    }
    // Both counters reach each milestone in the same pass of the loop, and InterSeen is called
    // first, so the names alternate.
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"InterstitalAds_10", "RewardedAds_10", "InterstitalAds_25",
                                        "RewardedAds_25", "InterstitalAds_50", "RewardedAds_50",
                                        "InterstitalAds_100", "RewardedAds_100"}));
    // The interstitial counter stops one past its last milestone, at 101, while the rewarded one
    // counts all 120 calls.
    EXPECT_EQ(CustomPrefs::GetInt("FireInterAd"), 101);
    EXPECT_EQ(CustomPrefs::GetInt("FireVideoAd"), 120);
}

TEST(FireManagerUnavailable, NothingIsEverSentAndNothingCounted) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    systems.AddComponent<AnalyticsPipeline>();
    std::vector<json> events;
    // Subscribed before the FireManager exists, so an event sent from its very start would be
    // caught too.
    engine::ScopedConnection recorded = AnalyticsPipeline::OnRecorded.Subscribe(
        [&events](const json& event) { events.push_back(event); });
    FireManager& fire = systems.AddComponent<FireManager>();
    // With a check that answers false, DependencyChecked must stay false, and the calls below may
    // neither record an event nor raise the stored counter.
    fire.SetDependencyCheck([] { return false; });
    // The worker answers at once; frames for a while after, so a late answer would be seen.
    for (int frame = 0; frame < 200; ++frame) {
        runtime.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fire.RevenuePaidEvent(0.5, "USD", "unit", "INTER", "MAX");
    fire.InterSeen();
    EXPECT_FALSE(fire.DependencyChecked());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(CustomPrefs::GetInt("FireInterAd"), 0);
}

TEST(AnalyticsPipelineQueue, ADamagedQueueIsSetAsideAndAFreshOneKeepsTheEvents) {
    TempFolder folder;
    folder.WriteBytes(AnalyticsQueue::FileName, std::string(4096, 'x'));
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
    // Opening succeeds although the file is no database: it is moved to a name ending in
    // ".damaged", and a new queue takes its place and receives the event below.
    ASSERT_TRUE(pipeline.OpenQueue(folder.Path()));
    systems.AddComponent<GaManager>().LevelStart("Level", 0);
    EXPECT_EQ(pipeline.Queue()->Length(), 1u);
    EXPECT_TRUE(
        std::filesystem::exists(folder / (std::string(AnalyticsQueue::FileName) + ".damaged")));
}

TEST(AnalyticsPipelineQueue, AQueueHeldByAnotherRunIsLeftAlone) {
    TempFolder folder;
    std::string error;
    // This second handle plays the other run and stays open to the end of the test, so its file is
    // in use but sound.
    auto other = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(other->Enqueue(R"({"kind":"design","event":"LvlRestart"})"));
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    AnalyticsPipeline& pipeline = systems.AddComponent<AnalyticsPipeline>();
    // A file in use must be told apart from a damaged one. Setting it aside here would take the
    // queue away from the run that is writing to it.
    EXPECT_FALSE(pipeline.OpenQueue(folder.Path()));
    systems.AddComponent<GaManager>().LevelStart("Level", 0);
    EXPECT_FALSE(
        std::filesystem::exists(folder / (std::string(AnalyticsQueue::FileName) + ".damaged")));
    // The other run's queue still takes and keeps its events.
    EXPECT_TRUE(other->Enqueue(R"({"kind":"design","event":"LvlRestart"})"));
    // Both events are the other run's own; the LevelStart above did not reach its file.
    EXPECT_EQ(other->Length(), 2u);
}
