#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeTest.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

using engine::Time;

namespace {

constexpr double Frame = 1.0 / 60.0;

struct Background {
    const char* what;
    double idleSeconds;  // clock time in the background with no frame run
    int framesWhilePaused;
};

class ApplicationPause : public RuntimeTest, public testing::WithParamInterface<Background> {};

// A phone sends the game away for a while: game and unscaled time go on where they stopped, so
// a timer half a second off is still half a second off, while the real clock counts the absence.
TEST_P(ApplicationPause, GoesOnWithoutAJumpInTime) {
    const Background& b = GetParam();
    RunFrames(30);
    std::vector<double> fired;
    engine::Scheduler::Invoke({}, 0.5, [&] { fired.push_back(Time::timeAsDouble()); });

    runtime->NotifyPause(true);
    RunFrames(b.framesWhilePaused);
    clock->Advance(b.idleSeconds);
    runtime->NotifyPause(false);
    RunFrames(1);

    const double played = (31 + b.framesWhilePaused) * Frame;
    EXPECT_NEAR(Time::timeAsDouble(), played, 1e-9);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), played, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(Frame));
    EXPECT_NEAR(Time::realtimeAsDouble(), played + b.idleSeconds, 1e-6);

    RunFrames(29 - b.framesWhilePaused - 1);
    EXPECT_TRUE(fired.empty());
    RunFrames(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ApplicationPause,
                         testing::Values(Background{"an hour away", 3600.0, 0},
                                         Background{"a second, idle", 1.0, 0},
                                         Background{"frames run, then idle", 120.0, 12}),
                         [](const auto& info) { return std::to_string(info.index); });

// How a host drives the loop: the desktop's blocking Run, or a browser calling Step once per
// animation frame until it answers false.
struct LoopDriver {
    const char* name;
    void (*drive)(engine::Runtime&);
};

class HostLoop : public RuntimeTest, public testing::WithParamInterface<LoopDriver> {};

// The host's loop: no frame while in the background, only the pause wait; focus loss alone
// keeps the frames coming.
TEST_P(HostLoop, WaitsInsteadOfRunningFramesWhilePaused) {
    std::vector<std::string> journal;
    runtime->SetStage(engine::FrameStage::Input, [&] {
        const auto frame = Time::frameCount();
        journal.push_back("frame " + std::to_string(frame));
        if (frame == 2) {
            runtime->NotifyFocus(false);
        } else if (frame == 3) {
            runtime->NotifyPause(true);
        } else if (frame == 5) {
            runtime->RequestQuit();
        }
    });
    int waits = 0;
    runtime->SetPauseWait([&] {
        journal.push_back("wait");
        clock->Advance(100.0);
        if (++waits == 3) {
            runtime->NotifyPause(false);
        }
    });
    GetParam().drive(*runtime);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "wait", "wait",
                                                 "wait", "frame 4", "frame 5"}));
    EXPECT_NEAR(Time::timeAsDouble(), 5 * Frame, 1e-9);
    EXPECT_FALSE(runtime->Focused());
    // A platform that calls once more after the end runs nothing.
    EXPECT_FALSE(runtime->Step());
    EXPECT_EQ(journal.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostLoop,
                         testing::Values(LoopDriver{"Run", [](engine::Runtime& r) { r.Run(); }},
                                         LoopDriver{"Step",
                                                    [](engine::Runtime& r) {
                                                        while (r.Step()) {
                                                        }
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
