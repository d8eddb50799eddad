/*
 * Checks the frame in which delayed and repeating calls run, and what cancels them. A request
 * gives a handle, and the runtime makes due calls in a timer pass between Update and LateUpdate.
 * Most tests store the frame number of each call and compare the list. At 1/60 s per frame, a
 * delay of 0.1 s is due after 6 frames. Calls are tied to an owner through a life watch, so
 * destroying the owner also ends them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "RuntimeTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::LifeWatch;
using engine::Scheduler;
using engine::Time;
using engine::TimeKind;
using engine::TimerHandle;
using Frames = std::vector<std::int64_t>;

namespace {
// Adds nothing; it serves as the owner whose calls are scheduled and cancelled.
class Host : public engine::Behaviour {};

// Runs fn from its Update, once, in the given frame, and notes its LateUpdate.
class UpdateHook : public engine::Behaviour {
public:
    UpdateHook(std::int64_t frame, std::function<void()> fn, std::vector<std::string>* journal)
        : frame(frame), fn(std::move(fn)), journal(journal) {}

protected:
    void Update() override {
        // Equality and not >= makes this fire in a single frame, although Update runs in all of
        // them.
        if (Time::frameCount() == frame) {
            fn();
        }
    }
    void LateUpdate() override { journal->push_back("late"); }

private:
    std::int64_t frame;
    std::function<void()> fn;
    std::vector<std::string>* journal;
};
}  // namespace

class Timers : public RuntimeTest {
protected:
    Timers() { host = &GameObject::Create("host").AddComponent<Host>(); }
    // Returns a callback that notes the frame in which it is called, not the one in which it was
    // made.
    std::function<void()> Record() {
        return [this] { calls.push_back(Time::frameCount()); };
    }
    // Starts again from frame 0. The host must be made anew because the old one was destroyed with
    // its runtime.
    void Restart() {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        host = &GameObject::Create("host").AddComponent<Host>();
        calls.clear();
    }
    Host* host;
    Frames calls;
};

TEST_F(Timers, RepeatingCadenceIsExactToTheFrame) {
    struct Case {
        float first;
        float every;
        Frames expected;
    };
    // Repeats are counted from the time the last call was due, not from when it ran. A first call
    // due at 0 runs in frame 1, yet the next one, due at 0.5 s, runs in frame 30 and not 31. With
    // an interval of 1/120 s, the calls due at 0, 1/120 and 2/120 all fall in frame 1.
    const std::vector<Case> cases = {
        {0.5f, 0.25f, {30, 45, 60, 75, 90}},
        {0.0f, 0.5f, {1, 30, 60, 90}},
        {1.0f / 60.0f, 1.0f / 60.0f, {1, 2, 3, 4, 5}},
        {2.5f, 2.5f, {150, 300, 450}},
        // Catching up: more than one call in a frame once the interval is shorter than a frame.
        {0.0f, 1.0f / 120.0f, {1, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then every " << c.every);
        Restart();
        host->InvokeRepeating(c.first, c.every, Record());
        // The frame limit ends the loop if a repeat never comes.
        while (calls.size() < c.expected.size() && Time::frameCount() < 1000) {
            RunFrames(1);
        }
        // Cuts extra calls made in the last frame. After a shortfall it adds zeros, which match no
        // expected frame, so the comparison still fails.
        calls.resize(c.expected.size());
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(Timers, DelayedCallsRunOnceInDueOrder) {
    std::vector<int> order;
    host->Invoke(0.2f, [&] { order.push_back(2); });
    host->Invoke(0.1f, [&] { order.push_back(1); });
    // Has the same delay as the first request; equal due times keep the order in which they were
    // asked for.
    host->Invoke(0.2f, [&] { order.push_back(3); });
    TimerHandle last = host->Invoke(0.5f, [&] { order.push_back(4); });
    EXPECT_TRUE(last.Active());
    RunFrames(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(last.Active());
}

TEST_F(Timers, InvokeFromUpdateRunsLaterThatFrameBeforeLateUpdate) {
    std::vector<std::string> journal;
    // The hook asks for the call in the Update of frame 3. The call must land before that frame's
    // "late" entry and not wait for frame 4.
    GameObject::Create("hook").AddComponent<UpdateHook>(
        3,
        [&] {
            host->Invoke(0.0f,
                         [&] { journal.push_back("call@" + std::to_string(Time::frameCount())); });
        },
        &journal);
    RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "late", "call@3", "late"}));
}

TEST_F(Timers, ACallScheduledByACallWaitsForTheNextPass) {
    host->Invoke(0.0f, [this] {
        Record()();
        // Due at once but held until frame 2. Were it run in the same pass, a call that kept
        // rescheduling itself would never let the frame end.
        host->Invoke(0.0f, Record());
    });
    RunFrames(3);
    EXPECT_EQ(calls, (Frames{1, 2}));
}

TEST_F(Timers, CancelStopsACallAndARepeatEvenFromInside) {
    TimerHandle once = host->Invoke(0.1f, Record());
    once.Cancel();
    EXPECT_FALSE(once.Active());
    // Declared before the request so that the callback can capture it by reference and cancel
    // itself.
    TimerHandle repeat;
    repeat = host->InvokeRepeating(0.0f, 0.1f, [&] {
        Record()();
        if (calls.size() == 2) {
            repeat.Cancel();
        }
    });
    RunFrames(60);
    // Due at 0 and 0.1 s, so in frames 1 and 6; the cancel made inside the second call prevents a
    // third.
    EXPECT_EQ(calls, (Frames{1, 6}));
    // Cancelling something that is already over has no effect.
    once.Cancel();
    repeat.Cancel();
}

// Calls that are over hand their state on to later calls; the handles of the earlier ones must
// neither come back to life nor reach the later calls.
TEST_F(Timers, AHandleOfACallThatIsOverNeverTouchesALaterCall) {
    // Three ways for a call to be over: it ran, it was cancelled from outside, or it cancelled
    // itself while running.
    TimerHandle ran = host->Invoke(0.0f, Record());
    TimerHandle cancelled = host->Invoke(0.0f, Record());
    cancelled.Cancel();
    TimerHandle stopped;
    stopped = host->InvokeRepeating(0.0f, 0.1f, [&] { stopped.Cancel(); });
    RunFrames(2);
    ASSERT_EQ(calls, (Frames{1}));

    std::vector<TimerHandle> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(host->Invoke(0.1f, Record()));
    }
    for (TimerHandle* old : {&ran, &cancelled, &stopped}) {
        EXPECT_FALSE(old->Active());
        // Comes after the new calls were scheduled, so a stale handle that still reached a reused
        // entry would cancel one of them.
        old->Cancel();
    }
    for (const TimerHandle& handle : later) {
        EXPECT_TRUE(handle.Active());
    }
    RunFrames(10);
    // The new calls were made after frame 2 and are due 6 frames later, in frame 8.
    EXPECT_EQ(calls, (Frames{1, 8, 8, 8}));
    for (const TimerHandle& handle : later) {
        EXPECT_FALSE(handle.Active());
    }
}

TEST_F(Timers, CancelInvokeCancelsOnlyThatBehavioursCalls) {
    Host& other = GameObject::Create("other").AddComponent<Host>();
    TimerHandle mine = host->InvokeRepeating(0.1f, 0.1f, Record());
    TimerHandle real = host->Invoke(0.1f, Record(), TimeKind::Real);
    TimerHandle theirs = other.Invoke(0.1f, Record());
    // Covers repeats and real-time calls as well as plain ones, but leaves the other owner's call
    // alone.
    host->CancelInvoke();
    EXPECT_FALSE(mine.Active());
    EXPECT_FALSE(real.Active());
    EXPECT_TRUE(theirs.Active());
    RunFrames(30);
    EXPECT_EQ(calls, (Frames{6}));
}

TEST_F(Timers, ACallWhoseOwnerIsDestroyedNeverRuns) {
    // Shared by the callbacks and the test, so the count can be read however long the callbacks
    // are kept.
    auto counter = std::make_shared<int>(0);
    TimerHandle a = host->Invoke(0.1f, [counter] { ++*counter; });
    TimerHandle b = host->InvokeRepeating(0.0f, 0.05f, [counter] { ++*counter; });
    TimerHandle c = Scheduler::Invoke(host->Watch(), 0.0f, [counter] { ++*counter; });
    // Destroyed between scheduling and the timer phase of the same frame.
    GameObject::Destroy(host->gameObject());
    // The handles turn inactive as soon as destruction is asked for, without waiting for a frame.
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_FALSE(c.Active());
    RunFrames(30);
    EXPECT_EQ(*counter, 0);
}

TEST_F(Timers, GameTimeCallsWaitAtTimeScaleZeroRealTimeCallsDoNot) {
    Frames game;
    Frames real;
    // A default LifeWatch names no owner, so no object's destruction can end this call.
    Scheduler::Invoke(LifeWatch(), 0.5f, [&] { game.push_back(Time::frameCount()); });
    Scheduler::Invoke(
        LifeWatch(), 0.5f, [&] { real.push_back(Time::frameCount()); }, TimeKind::Real);
    Time::SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(real, (Frames{30}));
    Time::SetTimeScale(2.0f);
    RunFrames(15);
    // At double speed 0.5 s of game time takes 15 frames, counted from frame 60 where time began
    // to move.
    EXPECT_EQ(game, (Frames{75}));
}

TEST_F(Timers, BadRequestsAreRefusedWithAWarning) {
    struct Case {
        const char* name;
        float first;
        float every;
        bool repeating;
        bool withFunction;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"no function", 0.1f, 0.0f, false, false},      {"NaN delay", nan, 0.0f, false, true},
        {"endless delay", inf, 0.0f, false, true},      {"zero interval", 0.1f, 0.0f, true, true},
        {"negative interval", 0.1f, -1.0f, true, true}, {"NaN interval", 0.1f, nan, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // Stays empty in the case without a function, which is how a missing callback is passed
        // in.
        std::function<void()> fn;
        if (c.withFunction) {
            fn = Record();
        }
        TimerHandle handle =
            c.repeating ? host->InvokeRepeating(c.first, c.every, fn) : host->Invoke(c.first, fn);
        EXPECT_FALSE(handle.Active());
        // Each refusal warns exactly once, and the capture is new for each case, so entries do not
        // add up.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries().front().level, engine::LogLevel::Warning);
    }
    // Shows that a refused request left nothing behind that would run later.
    RunFrames(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Timers, ANegativeDelayCountsAsZero) {
    host->Invoke(-3.0f, Record());
    RunFrames(2);
    // Three seconds in the past means one call in the next pass, not several to catch up.
    EXPECT_EQ(calls, (Frames{1}));
}
