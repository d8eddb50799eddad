/*
 * Drives RemoteConfigReader on a manual clock against a scripted back end and checks when it asks,
 * what it stores and how it ends. A test installs in-memory preferences, puts the reader on a game
 * object and hands it a service; then it either runs frames or calls RemoteConfig and AbTest
 * directly. Results come back through the class-wide events, the stored preferences, Snapshot and
 * the refresh times the service recorded. The runtime must exist before the game object that
 * carries the reader. One further test feeds sound and faulty files to LocalFileRemoteConfig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/CustomPrefs.h"
#include "game/remote/LocalFileRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "tests/support/TempFolder.h"

namespace {

// A back end whose values become ready at a given refresh (0: never).
class ScriptedService final : public RemoteConfigService {
public:
    // The result of Parse is dereferenced unchecked, so the text given here must be a JSON object
    // whose values are all texts.
    ScriptedService(int readyAtRefresh, std::string json) : readyAt(readyAtRefresh) {
        std::string error;
        values = *RemoteValues::Parse(json, error);
    }
    // Keeps the game time of each ask; the length of this list is also what Ready counts.
    void Refresh() override { refreshes.push_back(engine::Time::time()); }
    // With readyAt 4 the first three refreshes leave this false and the fourth turns it true,
    // within the same call to Refresh. It stays true afterwards, since the list only grows.
    bool Ready() const override {
        return readyAt > 0 && static_cast<int>(refreshes.size()) >= readyAt;
    }
    const RemoteValues& Values() const override { return values; }
    std::string Source() const override { return "remote"; }

    std::vector<float> refreshes;

private:
    int readyAt;
    RemoteValues values;
};

struct Outcome {
    std::vector<float> refreshes;
    std::vector<float> doneAt;
    bool applied = false;
};

// Twelve seconds of frames at 60 per second with the reader on the systems object.
Outcome RunTwelveSeconds(int readyAtRefresh, const std::string& json = "{}") {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    RemoteConfigReader& reader = systems.AddComponent<RemoteConfigReader>();
    auto service = std::make_unique<ScriptedService>(readyAtRefresh, json);
    // Taken before the move, which leaves the unique_ptr empty; the reader then owns the service
    // and the test only looks at it.
    ScriptedService* raw = service.get();
    reader.SetService(std::move(service));
    Outcome outcome;
    // The event belongs to the class, not to this reader, so it outlives the run. The connection
    // is scoped because the handler refers to a local variable.
    engine::ScopedConnection done = RemoteConfigReader::OnRemoteConfigDone.Subscribe(
        [&outcome](const RemoteSettings* settings) {
            outcome.doneAt.push_back(engine::Time::time());
            // A null pointer means that the reading ended with no values to apply.
            outcome.applied = settings != nullptr;
        });
    // 720 frames go three seconds past the last try at 9 s, so a fifth refresh or a second
    // announcement would show up.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        runtime.Frame();
    }
    // Copied out while the runtime, and with it the service, is still alive.
    outcome.refreshes = raw->refreshes;
    return outcome;
}

}  // namespace

// Refresh times are in seconds of game time; the last one is also the moment at which the end is
// expected.
struct ReadCase {
    const char* name;
    int readyAtRefresh;
    std::vector<float> refreshes;
    bool applied;
};

class RemoteConfigSchedule : public ::testing::TestWithParam<ReadCase> {};

// The values are tried at 3, 5, 7 and 9 s; the end is announced once, applied or not.
TEST_P(RemoteConfigSchedule, TriesAtThreeFiveSevenNineAndEndsOnce) {
    const Outcome outcome = RunTwelveSeconds(GetParam().readyAtRefresh);
    ASSERT_EQ(outcome.refreshes.size(), GetParam().refreshes.size());
    for (std::size_t i = 0; i < outcome.refreshes.size(); ++i) {
        // Invocations fall on frame boundaries, so a time may be off by up to one and a half
        // frames, 0.025 s.
        EXPECT_NEAR(outcome.refreshes[i], GetParam().refreshes[i], 1.5f / 60.0f) << i;
    }
    ASSERT_EQ(outcome.doneAt.size(), 1u);
    EXPECT_NEAR(outcome.doneAt[0], GetParam().refreshes.back(), 1.5f / 60.0f);
    EXPECT_EQ(outcome.applied, GetParam().applied);
}

// The last two cases share their four refreshes and differ only in the outcome: readiness at the
// fourth still counts, at 9 s.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteConfigSchedule,
                         ::testing::Values(ReadCase{"ReadyFirst", 1, {3}, true},
                                           ReadCase{"ReadyAtLastRetry", 4, {3, 5, 7, 9}, true},
                                           ReadCase{"Never", 0, {3, 5, 7, 9}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigReader, AppliedValuesReachThePlainPreferences) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    RemoteConfigReader& reader = systems.AddComponent<RemoteConfigReader>();
    reader.SetService(
        std::make_unique<ScriptedService>(1, R"({"LowMemory":"off","first_mode":"4","XYZ":"b"})"));
    // Called directly with a service that is ready at its first refresh, so everything below is
    // stored without running a frame.
    reader.RemoteConfig();
    reader.AbTest();
    // The default of -1 tells a missing preference from a stored 0, which is what "off" becomes
    // here.
    EXPECT_EQ(CustomPrefs::GetInt("LowMemoryShow", -1), 0);
    EXPECT_EQ(CustomPrefs::GetInt("First_Mode", -1), 4);
    EXPECT_EQ(CustomPrefs::GetInt("XYZ", -1), 2);
    // The answer itself is kept as JSON text under CacheKey; the next test starts from such a
    // text.
    EXPECT_NE(CustomPrefs::GetString(RemoteConfigReader::CacheKey).find("\"first_mode\":\"4\""),
              std::string::npos);
    const nlohmann::json snapshot = reader.Snapshot();
    EXPECT_EQ(snapshot["state"], "applied");
    EXPECT_EQ(snapshot["keys"]["LowMemory"]["from"], "remote");
    // A key that the answer lacks is reported as "default", even though other keys came from the
    // service.
    EXPECT_EQ(snapshot["keys"]["inter_config"]["from"], "default");
}

TEST(RemoteConfigReader, AServiceThatNeverAnswersFallsBackToTheLastGoodAnswer) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    // Stands for an answer kept by an earlier start, so it has to be in place before the reader
    // runs out of tries.
    CustomPrefs::SetString(RemoteConfigReader::CacheKey, R"({"inter_config":"off"})");
    engine::GameObject& second = engine::GameObject::Create("Second start");
    RemoteConfigReader& reader = second.AddComponent<RemoteConfigReader>();
    reader.SetService(std::make_unique<ScriptedService>(0, "{}"));
    // The bound is inclusive: one first try plus MaxRetries more, after which the cache is the
    // last resort.
    for (int attempt = 0; attempt <= RemoteConfigReader::MaxRetries; ++attempt) {
        reader.RemoteConfig();
    }
    ASSERT_TRUE(reader.Applied());
    // With no key set this switch is on, so false proves that the cached "off" was used.
    EXPECT_FALSE(reader.Applied()->interByRemote);
    EXPECT_EQ(reader.Snapshot()["keys"]["inter_config"]["from"], "cache");
    EXPECT_EQ(reader.Snapshot()["keys"]["banner_config"]["from"], "default");
}

TEST(LocalFileRemoteConfig, AFaultyFileLeavesTheValuesNotReady) {
    TempFolder folder;
    // The number 0 is valid JSON but not a text, and a lone brace does not parse; both leave the
    // service not ready.
    const std::pair<std::string, bool> cases[] = {
        {R"({"inter_config":"off"})", true},
        {R"({"inter_config":0})", false},
        {"{", false},
    };
    for (const auto& [text, ready] : cases) {
        LocalFileRemoteConfig service(folder.WriteBytes("remote.json", text));
        service.Refresh();
        EXPECT_EQ(service.Ready(), ready) << text;
    }
    // A file that does not exist counts as not ready too, not as an empty set of values.
    LocalFileRemoteConfig missing(folder / "absent.json");
    missing.Refresh();
    EXPECT_FALSE(missing.Ready());
}

// The times in asked are seconds since the first ask, group is the number stored under XYZ, and
// settled is what the callback hears.
struct GroupCase {
    const char* name;
    int readyAtRefresh;
    const char* json;
    int group;
    std::vector<float> asked;
    bool settled;
};

// GoogleTest picks this up for failure messages, which then show the case's name instead of its
// raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class AbTestGroups : public ::testing::TestWithParam<GroupCase> {};

// The group is "a" (or empty) 1, "b" 2, anything else 3; values that never get ready are asked
// for four times, 2 s apart, then group 1 is stored and the callback hears false, once.
TEST_P(AbTestGroups, TheGroupIsSettledAndTheCallbackToldOnce) {
    const GroupCase& c = GetParam();
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    RemoteConfigReader& reader = systems.AddComponent<RemoteConfigReader>();
    auto service = std::make_unique<ScriptedService>(c.readyAtRefresh, c.json);
    ScriptedService* raw = service.get();
    reader.SetService(std::move(service));
    // This frame has to come before the cancel: a reading scheduled during the reader's first
    // frame would survive an earlier one and add its own refreshes.
    runtime.Frame();
    // Only the A/B group is asked for here, not the reading of the other values.
    reader.CancelInvoke();
    std::vector<bool> told;
    engine::ScopedConnection callback = RemoteConfigReader::GaAbTestCallback.Subscribe(
        [&told](bool settled) { told.push_back(settled); });
    reader.AbTest();
    // Ten seconds reach well past the last ask at 6 s, leaving room for an unwanted extra ask or
    // callback to appear.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        runtime.Frame();
    }
    std::vector<float> asked;
    for (float at : raw->refreshes) {
        // Measured from the first ask, because a frame has already passed when AbTest is called.
        asked.push_back(at - raw->refreshes.front());
    }
    ASSERT_EQ(asked.size(), c.asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // The tolerance is slightly more than one frame, 1/60 s or about 0.017 s.
        EXPECT_NEAR(asked[i], c.asked[i], 0.02f) << "ask " << i;
    }
    // Comparing the whole list checks both the value and that it was told exactly once.
    EXPECT_EQ(told, (std::vector<bool>{c.settled}));
    EXPECT_EQ(CustomPrefs::GetInt("XYZ", -1), c.group);
}

// An upper-case "B" lands in group 3, so the comparison is case-sensitive. In the last case the
// service holds "b" but never becomes ready, hence group 1.
INSTANTIATE_TEST_SUITE_P(
    Groups, AbTestGroups,
    ::testing::Values(GroupCase{"A", 1, R"({"XYZ":"a"})", 1, {0.0f}, true},
                      GroupCase{"Absent", 1, "{}", 1, {0.0f}, true},
                      GroupCase{"Empty", 1, R"({"XYZ":""})", 1, {0.0f}, true},
                      GroupCase{"B", 1, R"({"XYZ":"b"})", 2, {0.0f}, true},
                      GroupCase{"Other", 1, R"({"XYZ":"B"})", 3, {0.0f}, true},
                      GroupCase{"ReadyAtTheSecondAsk", 2, R"({"XYZ":"b"})", 2, {0.0f, 2.0f}, true},
                      GroupCase{"Never", 0, R"({"XYZ":"b"})", 1, {0.0f, 2.0f, 4.0f, 6.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });
