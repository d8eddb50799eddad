/*
 * Steps a runtime on a manual clock, 1/60 s a frame, and compares game time, unscaled time and
 * real time after the same frames, which shows what the time scale and the maximum step each
 * affect. The readings and settings are static, so one test also checks that a new runtime resets
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RuntimeTest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Time;

using Clock = RuntimeTest;

TEST_F(Clock, StepsComeFromTheManualClock) {
    EXPECT_EQ(Time::frameCount(), 0);
    RunFrames(90);
    EXPECT_EQ(Time::frameCount(), 90);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.5, 1e-9);
    EXPECT_NEAR(Time::realtimeAsDouble(), 1.5, 1e-9);
}

TEST_F(Clock, TimeScaleZeroFreezesGameTimeOnly) {
    RunFrames(6);
    Time::SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    // Only the first 6 frames count, 6/60 = 0.1 s, while the two clocks below see all 66, 1.1 s.
    EXPECT_NEAR(Time::timeAsDouble(), 0.1, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.1, 1e-9);
    EXPECT_NEAR(Time::realtimeAsDouble(), 1.1, 1e-9);
    Time::SetTimeScale(0.5f);
    RunFrames(6);
    // Half scale adds 6/60 * 0.5 = 0.05 s to the frozen 0.1 s.
    EXPECT_NEAR(Time::timeAsDouble(), 0.15, 1e-9);
}

TEST_F(Clock, AStallIsClampedToTheMaximumStepExceptForRealTime) {
    RunFrames(1);
    clock->Advance(5.0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    // The stalled frame adds only the 1/3 s cap here, while real time keeps the 5 s.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1.0 / 60 + 1.0 / 3, 1e-6);
    EXPECT_NEAR(Time::realtimeAsDouble(), 5.0 + 2.0 / 60, 1e-9);
}

TEST_F(Clock, BadSettingsAreRefused) {
    const float values[] = {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (float value : values) {
        engine::LogCapture log;
        Time::SetTimeScale(value);
        Time::SetMaximumDeltaTime(value);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
        // One entry from each of the two refused setters.
        EXPECT_EQ(log.Entries().size(), 2u);
    }
    Time::SetMaximumDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
}

TEST_F(Clock, ANewRuntimeStartsTimeAfresh) {
    Time::SetTimeScale(0.25f);
    RunFrames(10);
    // Destroys the old runtime before the new one is constructed, so the two never overlap.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::timeAsDouble(), 0.0);
}
