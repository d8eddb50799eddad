#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TrustedTimeFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/meta/WorldTimeAPI.h"

namespace {

DateTime Utc(int year, int month, int day, int hour, int minute, int second) {
    return *DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

double SecondsBetween(const DateTime& a, const DateTime& b) {
    return static_cast<double>((a - b).count()) / DateTime::TicksPerSecond;
}

using WorldTimeAPITest = TrustedTimeFixture;

// The answer (10:00:00) comes 4 s after start; at 94 s "now" is 10:01:34: the base is advanced by
// the whole real time since start-up, not by the time since the answer. Until the answer the
// device clock is the base.
TEST_F(WorldTimeAPITest, AnswerAtFourSecondsGivesBasePlusTheWholeRealTime) {
    const std::string go = folder.File("go");
    StartServer({"--utc", "2030-06-01T10:00:00.987654+00:00", "--go-file", go});
    const DateTime before = DateTime::UtcNow();
    auto& clockObject = engine::GameObject::Create("Clock").AddComponent<WorldTimeAPI>();
    for (int frame = 0; frame < 240; ++frame) {
        runtime->Frame();
    }
    ASSERT_NEAR(engine::Time::realtimeAsDouble(), 4.0, 1e-9);
    EXPECT_FALSE(clockObject.IsTimeLoaded());
    EXPECT_TRUE(clockObject.RequestPending());
    EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), before), 4.0, 2.0);

    WriteFile(go, "");
    WaitForAnswers();
    ASSERT_TRUE(clockObject.IsTimeLoaded()) << clockObject.FailureLogged();
    EXPECT_NEAR(engine::Time::realtimeAsDouble(), 4.0, 1e-9);
    EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), Utc(2030, 6, 1, 10, 0, 4)), 0.0, 1e-3);

    AnsweredFrames(90 * 60);
    ASSERT_NEAR(engine::Time::realtimeAsDouble(), 94.0, 1e-6);
    EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), Utc(2030, 6, 1, 10, 1, 34)), 0.0, 1e-3);
    EXPECT_EQ(RequestsTo("/api/ip"), 1) << "asked more than once";
}

// The game's time scale (0 while an interstitial shows) never slows the trusted clock.
TEST_F(WorldTimeAPITest, TimeScaleDoesNotMoveNow) {
    StartServer({"--utc", "2030-06-01T10:00:00Z"});
    auto& clockObject = engine::GameObject::Create("Clock").AddComponent<WorldTimeAPI>();
    AnsweredFrames(1);
    ASSERT_TRUE(clockObject.IsTimeLoaded());
    engine::Time::SetTimeScale(0.0f);
    AnsweredFrames(600);
    EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), Utc(2030, 6, 1, 10, 0, 0)),
                engine::Time::realtimeAsDouble(), 1e-3);
    EXPECT_GE(engine::Time::realtimeAsDouble(), 10.0);
}

// A failed request logs "Error: " and its reason, even with the game's log switched off, and
// leaves the device clock as the base with IsTimeLoaded false; so does an answer without a date,
// which the game does not count as a loaded time.
TEST_F(WorldTimeAPITest, FailureLogsTheErrorAndKeepsTheDeviceTime) {
    struct Row {
        const char* mode;
        const char* logged;
    };
    for (const Row& row : {Row{"status", "Error: HTTP status 503"},
                           Row{"nodate", "Error: the time service's answer has no utc_datetime"},
                           Row{"huge", "Error: The answer is larger than the limit of 65536"}}) {
        SCOPED_TRACE(row.mode);
        StartServer({"--time-mode", row.mode});
        engine::LogCapture log;
        engine::Log::SetEnabled(false);
        const DateTime before = DateTime::UtcNow();
        const double createdAt = engine::Time::realtimeAsDouble();
        engine::GameObject& object = engine::GameObject::Create("Clock");
        auto& clockObject = object.AddComponent<WorldTimeAPI>();
        AnsweredFrames(60);
        EXPECT_FALSE(clockObject.IsTimeLoaded());
        EXPECT_FALSE(clockObject.RequestPending());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.logged))
            << clockObject.FailureLogged();
        // The device clock's base counts from the game's start, so "now" has moved by the real
        // time since the clock was made.
        EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), before),
                    engine::Time::realtimeAsDouble() - createdAt, 2.0);
        engine::GameObject::Destroy(object);
        runtime->Frame();
    }
}

// Off the network (no access installed, or a run that stays off it) nothing is asked.
TEST_F(WorldTimeAPITest, OfflineRunAsksNothingAndUsesTheDeviceClock) {
    StartServer({});
    NetworkAccess::Install(NetworkSettings{}, false);
    const DateTime before = DateTime::UtcNow();
    auto& clockObject = engine::GameObject::Create("Clock").AddComponent<WorldTimeAPI>();
    AnsweredFrames(120);
    EXPECT_FALSE(clockObject.RequestPending());
    EXPECT_TRUE(clockObject.FailureLogged().empty());
    EXPECT_EQ(RequestsTo("/api/ip"), 0);
    EXPECT_NEAR(SecondsBetween(clockObject.GetUtcNow(), before), 2.0, 2.0);
}

struct ParseCase {
    const char* text;
    std::optional<DateTime> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ParseDateTimeFromNetwork : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeFromNetwork, ReadsTheLeadingDateAndTheFirstTime) {
    const std::optional<DateTime> parsed = WorldTimeAPI::ParseDateTimeFromNetwork(GetParam().text);
    ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->Ticks(), GetParam().expected->Ticks());
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseDateTimeFromNetwork,
    testing::Values(
        // fractions and the zone suffix dropped, the value taken as UTC
        ParseCase{"2024-05-01T13:07:45.123456+00:00", Utc(2024, 5, 1, 13, 7, 45)},
        ParseCase{"2024-05-01T13:07:45.999999-05:00", Utc(2024, 5, 1, 13, 7, 45)},
        ParseCase{"2024-05-01 13:07:45", Utc(2024, 5, 1, 13, 7, 45)},
        ParseCase{"2024-02-29T23:59:59Z", Utc(2024, 2, 29, 23, 59, 59)},
        // the date must open the text; the time is the first hh:mm:ss anywhere
        ParseCase{" 2024-05-01T13:07:45", std::nullopt},
        ParseCase{"2024-05-01Tnoon, 13:07:45", Utc(2024, 5, 1, 13, 7, 45)},
        ParseCase{"13:07:45", std::nullopt}, ParseCase{"2024-05-01", std::nullopt},
        ParseCase{"2024-05-01T1:07:45", std::nullopt}, ParseCase{"", std::nullopt},
        // shaped right but no such moment
        ParseCase{"2023-02-29T10:00:00", std::nullopt},
        ParseCase{"2024-13-01T10:00:00", std::nullopt},
        ParseCase{"2024-05-01T24:00:00", std::nullopt},
        ParseCase{"2024-05-01T10:60:00", std::nullopt}));

}  // namespace
