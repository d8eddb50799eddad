/*
 * Checks which texts are read as instants, and how the device clock and the chest clock move from
 * a fixed instant. The parse cases come from a table; the clock test steps a manual runtime frame
 * by frame and compares both clocks with the start. The fixed instant is static state, so the
 * fixture clears it after each clock test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/meta/DeviceClock.h"
#include "game/meta/WorldTimeAPI.h"

namespace {

struct InstantCase {
    const char* text;
    const char* utc;  // round-trip form of the result, or null when refused
};

class DeviceClockParseTest : public testing::TestWithParam<InstantCase> {};

TEST_P(DeviceClockParseTest, ReadsOnlyWholeZonedInstants) {
    const InstantCase& c = GetParam();
    std::string problem;
    std::optional<DateTime> parsed = DeviceClock::ParseInstant(c.text, problem);
    // A refusal has two parts: no value, and a reason left in `problem`.
    if (c.utc == nullptr) {
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_FALSE(problem.empty());
        return;
    }
    ASSERT_TRUE(parsed) << c.text << ": " << problem;
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(parsed->ToRoundTripString(), c.utc);
}

// Offsets are folded into UTC, so 01:30 at +02:00 becomes 23:30 the day before. The same folding
// would put 00:30 at +01:00 on the first day of year 1 before the earliest date, so it is refused.
// Seven fraction digits are all the round-trip form holds, and an eighth is refused rather than
// rounded.
INSTANTIATE_TEST_SUITE_P(
    Instants, DeviceClockParseTest,
    testing::Values(InstantCase{"2030-01-01T00:00:00Z", "2030-01-01T00:00:00.0000000Z"},
                    InstantCase{"2030-01-01T00:00:00.5Z", "2030-01-01T00:00:00.5000000Z"},
                    InstantCase{"2030-01-01T01:30:00+02:00", "2029-12-31T23:30:00.0000000Z"},
                    InstantCase{"2029-12-31T23:00:00-01:00", "2030-01-01T00:00:00.0000000Z"},
                    InstantCase{"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.0000000Z"},
                    InstantCase{"2030-01-01T00:00:00", nullptr},
                    InstantCase{"2030-02-30T00:00:00Z", nullptr},
                    InstantCase{"2030-01-01T24:00:00Z", nullptr},
                    InstantCase{"2030-01-01 00:00:00Z", nullptr},
                    InstantCase{"2030-01-01T00:00:00.Z", nullptr},
                    InstantCase{"2030-01-01T00:00:00.12345678Z", nullptr},
                    InstantCase{"2030-01-01T00:00:00Zjunk", nullptr},
                    InstantCase{"0001-01-01T00:30:00+01:00", nullptr}, InstantCase{"", nullptr}));

class DeviceClockTest : public testing::Test {
protected:
    void TearDown() override { DeviceClock::SetFixedUtc(std::nullopt); }
};

// The chest clock starts from the device clock of the moment the game started, also when it is
// made later, and then only real time moves it.
TEST_F(DeviceClockTest, AFixedInstantAdvancesWithRealTimeAndTheChestClockFollowsIt) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    std::string problem;
    DeviceClock::SetFixedUtc(DeviceClock::ParseInstant("2030-01-01T00:00:00Z", problem));
    // At 60 frames a second this is 2 s.
    for (int i = 0; i < 120; ++i) {
        runtime.Frame();
    }
    const DateTime start = *DeviceClock::ParseInstant("2030-01-01T00:00:00Z", problem);
    EXPECT_NEAR(
        static_cast<double>((DeviceClock::UtcNow() - start).count()) / DateTime::TicksPerSecond,
        2.0, 1e-6);

    // First asked for 2 s in: a chest clock counting from its own making would trail the device
    // clock by those 2 s.
    WorldTimeAPI* clock = WorldTimeAPI::Instance();
    EXPECT_EQ(clock->GetUtcNow(), DeviceClock::UtcNow());
    for (int i = 0; i < 60; ++i) {
        runtime.Frame();
    }
    // 120 + 60 frames make 3 s since the start.
    EXPECT_NEAR(
        static_cast<double>((clock->GetUtcNow() - start).count()) / DateTime::TicksPerSecond, 3.0,
        1e-6);
}

}  // namespace
