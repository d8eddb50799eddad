/*
 * Plays tweens frame by frame through the fixture and checks the values they write, the callbacks
 * they fire and the state of their handles. A test usually starts a tween on a local Value,
 * advances time with Frame or Frames, then compares the value with a hand-computed one. Callback
 * order is checked by having Record append names to a Journal. Creating a tween writes nothing;
 * the first frame after any delay reads the start value, and later frames move on from it. Tests
 * with two or more tweens also rely on tweens being updated in the order they were started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// A float with a getter and setter, counting writes.
struct Value {
    float value = 0.0f;
    int writes = 0;
    // The getter and setter capture `this`, so a Value must stay in place for as long as its tween
    // can run.
    Tween::Getter<float> Get() {
        return [this] { return value; };
    }
    Tween::Setter<float> Set() {
        return [this](const float& v) {
            value = v;
            ++writes;
        };
    }
};

using Journal = std::vector<std::string>;

// The callbacks hold a reference to `journal`, which therefore has to outlive the tween. It is a
// template so that other handle types with the same callbacks can be recorded too.
template <typename H>
void Record(H& handle, Journal& journal) {
    handle.OnStart([&] { journal.push_back("start"); })
        .OnPlay([&] { journal.push_back("play"); })
        .OnUpdate([&] { journal.push_back("update"); })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
}

}  // namespace

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndIsExact) {
    Value v;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 10.0f, 1.0f);
    Frame(0.0f);  // starts: reads the start value, shows it
    EXPECT_FLOAT_EQ(v.value, 0.0f);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10.
    Frame(0.5f);
    EXPECT_NEAR(v.value, 7.5f, 1e-5f);
    EXPECT_TRUE(h.IsActive());
    // Brings the total to 1.2 s, past the end. The value is compared exactly because the last
    // write must be the goal itself, not an interpolated value close to it.
    Frame(0.7f);
    EXPECT_EQ(v.value, 10.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenFirstMovesOnTheNextUpdateAndReadsItsStartThen) {
    Value v{3.0f};
    Tween::To(Owner(), v.Get(), v.Set(), 5.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(v.writes, 0);
    v.value = 1.0f;  // changed before the tween starts: the tween starts from here
    // Halfway from 1 to 5 is 3. Had the start been read at creation, when the value was 3, this
    // would give 4.
    Frame(0.5f);
    EXPECT_NEAR(v.value, 3.0f, 1e-5f);
}

TEST_F(TweenTest, EveryValueTypeInterpolatesAndEndsExactly) {
    // Runs one linear tween of type T for two half-second frames. It must be finished before the
    // lambda returns, since its getter and setter refer to the local `current`; the ActiveCount
    // check confirms that.
    auto check = [this](auto start, auto end, auto middle, auto near) {
        using T = decltype(start);
        T current = start;
        Tween::To<T>(
            Owner(), [&] { return current; }, [&](const T& v) { current = v; }, end, 1.0f)
            .SetEase(Ease::Linear);
        Frame(0.5f);
        EXPECT_TRUE(near(current, middle));
        Frame(0.5f);
        EXPECT_TRUE(near(current, end));
        EXPECT_EQ(Tween::ActiveCount(), 0u);
    };
    auto nearVec = [](const auto& a, const auto& b) {
        return glm::all(glm::epsilonEqual(a, b, 1e-5f));
    };
    check(0.0f, 4.0f, 2.0f, [](float a, float b) { return std::fabs(a - b) < 1e-5f; });
    check(0, 9, 5, [](int a, int b) { return a == b; });  // 4.5 rounds half away from zero
    check(Vector2(0, 2), Vector2(2, 0), Vector2(1, 1), nearVec);
    check(Vector3(0, 0, 0), Vector3(2, 4, -6), Vector3(1, 2, -3), nearVec);
    check(Vector4(0), Vector4(2), Vector4(1), nearVec);
    check(Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), Color(0.5f, 0.25f, 0, 0.5f),
          [](const Color& a, const Color& b) {
              return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f &&
                     std::fabs(a.b - b.b) < 1e-5f && std::fabs(a.a - b.a) < 1e-5f;
          });
    check(
        Quaternions::Identity, Quaternions::Euler(0, 90, 0), Quaternions::Euler(0, 45, 0),
        [](const Quaternion& a, const Quaternion& b) { return Quaternions::Angle(a, b) < 0.01f; });
}

TEST_F(TweenTest, FromToRelativeAndFromSemantics) {
    Value v{2.0f};
    // FromTo takes no getter, so the current 2 plays no part: a quarter of the way from 10 to 20
    // is 12.5.
    Tween::FromTo<float>(Owner(), v.Set(), 10.0f, 20.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(v.value, 12.5f, 1e-4f);
    Frame(1.0f);
    EXPECT_EQ(v.value, 20.0f);

    v.value = 2.0f;
    // Relative makes 3 an offset, so the goal is 2 + 3 = 5 and the halfway point is 3.5.
    Tween::To(Owner(), v.Get(), v.Set(), 3.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_NEAR(v.value, 3.5f, 1e-5f);
    Frame(0.5f);
    EXPECT_EQ(v.value, 5.0f);

    // From: jumps to the given value and comes back to where the target was.
    v.value = 7.0f;
    Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).From().SetEase(Ease::Linear);
    Frame(0.0f);
    EXPECT_EQ(v.value, 1.0f);
    // Halfway from the given 1 back to the original 7 is 4.
    Frame(0.5f);
    EXPECT_NEAR(v.value, 4.0f, 1e-5f);
    Frame(0.5f);
    EXPECT_EQ(v.value, 7.0f);

    // From and relative: from an offset of the current value back to it.
    v.value = 7.0f;
    Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).From().SetRelative().SetEase(Ease::Linear);
    Frame(0.0f);
    EXPECT_EQ(v.value, 8.0f);
    Frame(1.0f);
    EXPECT_EQ(v.value, 7.0f);
}

// The relative goal is added to the starting turn: 30 + 60 degrees about the same axis gives 90.
TEST_F(TweenTest, RelativeRotationTurnsFurther) {
    Quaternion q = Quaternions::Euler(0, 30, 0);
    Tween::To<Quaternion>(
        Owner(), [&] { return q; }, [&](const Quaternion& v) { q = v; },
        Quaternions::Euler(0, 60, 0), 1.0f)
        .SetRelative();
    Frame(1.0f);
    EXPECT_LT(Quaternions::Angle(q, Quaternions::Euler(0, 90, 0)), 0.01f);
}

// By adds only the change since its last step instead of writing an absolute value, which is what
// lets two tweens and outside code share one value. After 0.25 s the first has added 0.25 and the
// second, which lasts half as long, 2 * 0.5 = 1.
TEST_F(TweenTest, AdditiveTweensOnOneValueAddUpWithOtherChanges) {
    Value v{10.0f};
    Tween::By(v.Get(), v.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::By(v.Get(), v.Set(), 2.0f, 0.5f).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(v.value, 10.0f + 0.25f + 1.0f, 1e-5f);
    v.value += 100.0f;  // other code moves it meanwhile: kept
    // The second tween ends here with its full 2 added and the first has added 0.5, so the value
    // is 10 + 100 + 2.5 = 112.5.
    Frame(0.25f);
    EXPECT_NEAR(v.value, 110.0f + 0.5f + 2.0f, 1e-5f);
    Frame(0.5f);
    EXPECT_NEAR(v.value, 113.0f, 1e-5f);
}

// Both tweens peak at 0.5 s, at 1 + 0.5 - 0.25 = 1.25. The way back must take away exactly what
// the way out added, whatever the ease, so the value returns to 1.
TEST_F(TweenTest, AdditiveYoyoReturnsItsChange) {
    Value v{1.0f};
    Tween::By(v.Get(), v.Set(), 0.5f, 0.5f).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
    Tween::By(v.Get(), v.Set(), -0.25f, 0.5f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
    Frame(0.5f);
    EXPECT_NEAR(v.value, 1.25f, 1e-5f);
    Frames(10, 0.1f);
    EXPECT_NEAR(v.value, 1.0f, 1e-5f);
}

// With SetSpeedBased the 4.0 is units per second rather than seconds: a distance of 8 takes 2 s.
// The distance depends on the start value, so the duration is checked after the first frame.
TEST_F(TweenTest, SpeedBasedDurationComesFromDistance) {
    Vector3 p{0, 0, 0};
    TweenHandle h =
        Tween::To<Vector3>(
            Owner(), [&] { return p; }, [&](const Vector3& v) { p = v; }, Vector3(0, 0, 8), 4.0f)
            .SetSpeedBased()
            .SetEase(Ease::Linear);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(h.Duration(), 2.0f);
    EXPECT_NEAR(p.z, 4.0f, 1e-5f);
    Frame(1.0f);
    EXPECT_EQ(p.z, 8.0f);
    EXPECT_FALSE(h.IsActive());
}

// Two frames of 0.3 s pass the 0.5 s delay by 0.1 s. That remainder is played in the same frame,
// not lost, and Elapsed counts from the end of the delay.
TEST_F(TweenTest, DelayHoldsTheTweenAndTheRestOfTheFrameCounts) {
    Value v;
    Journal journal;
    TweenHandle h =
        Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    h.OnStart([&] { journal.push_back("start"); });
    Frame(0.3f);
    EXPECT_EQ(v.writes, 0);
    EXPECT_TRUE(journal.empty());
    Frame(0.3f);  // 0.1 s past the delay
    EXPECT_EQ(journal, Journal{"start"});
    EXPECT_NEAR(v.value, 0.1f, 1e-5f);
    EXPECT_NEAR(h.Elapsed(), 0.1f, 1e-5f);
}

// At an inner cycle boundary Restart already shows the start of the next cycle, hence 0 at 1.0 s
// and 2.0 s, but the last cycle rests on its end, 1. Incremental starts each cycle where the
// previous one ended, so three cycles reach 3.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float expected[6];  // after 0.5, 1.0, ... 3.0 seconds of a 3-cycle tween 0 -> 1
    };
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Value v;
        int steps = 0;
        TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(3, c.type)
                            .OnStepComplete([&] { ++steps; });
        for (int i = 0; i < 6; ++i) {
            Frame(0.5f);
            EXPECT_NEAR(v.value, c.expected[i], 1e-5f) << "after " << (i + 1) * 0.5f << " s";
        }
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnReturn) {
    Value v;
    Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f)
        .SetEase(Ease::InCubic)
        .SetLoops(2, LoopType::Yoyo);
    Frame(0.75f);
    float forward = v.value;
    Frame(0.5f);  // 0.25 s into the way back mirrors 0.75 s of the way out
    EXPECT_NEAR(v.value, forward, 1e-5f);
    Frame(0.75f);
    EXPECT_EQ(v.value, 0.0f);
}

// Three cycles of 40 degrees build on one another and reach 120, where a restarting tween would
// end at 40.
TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    Quaternion q = Quaternions::Identity;
    Tween::To<Quaternion>(
        Owner(), [&] { return q; }, [&](const Quaternion& v) { q = v; },
        Quaternions::Euler(0, 40, 0), 1.0f)
        .SetLoops(3, LoopType::Incremental);
    Frames(3, 1.0f);
    EXPECT_LT(Quaternions::Angle(q, Quaternions::Euler(0, 120, 0)), 0.01f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoingAndOneFrameMayFinishSeveralCycles) {
    Value v;
    int steps = 0;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 0.25f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnStepComplete([&] { ++steps; });
    // 0.9 s is three cycles of 0.25 s and 0.15 s more.
    Frames(9, 0.1f);
    EXPECT_EQ(steps, 3);
    // One frame crosses four more cycle ends, and OnStepComplete runs for each of them, taking the
    // count from 3 to 7.
    Frame(1.0f);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(h.CompletedLoops(), 7);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NEAR(v.value, 0.15f / 0.25f, 1e-4f);  // 1.9 s = 7 cycles and 0.15 s
}

// The frames end at 0.75, 1.5 and 2.25 s. The second crosses the inner cycle end and reports the
// step before its update; the third reaches the final end, where the update comes first and is
// followed by step, complete and kill.
TEST_F(TweenTest, CallbacksRunStartPlayUpdateStepCompleteKill) {
    Value v;
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetLoops(2);
    Record(h, journal);
    Frames(3, 0.75f);
    EXPECT_EQ(journal, (Journal{"start", "play", "update", "step", "update", "update", "step",
                                "complete", "kill"}));
}

// Even a tween without duration waits for an update before it writes, which leaves time to attach
// callbacks after creating it. A frame of zero length is then enough to finish it.
TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdateInOrder) {
    Value v;
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 4.0f, 0.0f);
    Record(h, journal);
    EXPECT_EQ(v.writes, 0);
    Frame(0.0f);
    EXPECT_EQ(v.value, 4.0f);
    EXPECT_EQ(journal, (Journal{"start", "play", "update", "step", "complete", "kill"}));
}

// A plain Kill leaves the value at 0.25 and skips OnComplete, while Kill(true) and Complete both
// jump to 1 and fire OnComplete before OnKill. Neither reports a step for the cycle that was cut
// short.
TEST_F(TweenTest, KillCompleteAndKillCompletingFireTheirCallbacks) {
    struct Case {
        const char* name;
        void (*end)(TweenHandle&);
        Journal expected;
        float value;
    };
    const Case cases[] = {
        {"Kill", [](TweenHandle& h) { h.Kill(); }, {"start", "play", "update", "kill"}, 0.25f},
        {"Kill(true)",
         [](TweenHandle& h) { h.Kill(true); },
         {"start", "play", "update", "complete", "kill"},
         1.0f},
        {"Complete",
         [](TweenHandle& h) { h.Complete(); },
         {"start", "play", "update", "complete", "kill"},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value v;
        Journal journal;
        TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
        Record(h, journal);
        Frame(0.25f);
        c.end(h);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(journal, c.expected);
        EXPECT_NEAR(v.value, c.value, 1e-5f);
        // Had the tween survived, this frame would reach its end and add to the journal.
        Frame(1.0f);
        EXPECT_EQ(journal, c.expected);
        h.Kill();  // a dead handle is harmless
        h.Complete();
        EXPECT_EQ(journal, c.expected);
    }
}

// The start value has not been read when Complete is called, so it must be read then for the
// relative goal to come out as 2 + 1 = 3. Start, play and update are not reported, as the tween
// never played.
TEST_F(TweenTest, CompletingBeforeTheStartJumpsToTheEnd) {
    Value v{2.0f};
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetRelative().SetDelay(5.0f);
    Record(h, journal);
    h.Complete();
    EXPECT_EQ(v.value, 3.0f);
    EXPECT_EQ(journal, (Journal{"complete", "kill"}));
}

// An endless tween has no final end to jump to, so Complete takes the end of the running cycle. At
// 1.5 s that is the way back, which ends at 0.
TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentCycle) {
    Value v;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frame(1.5f);  // on the way back
    h.Complete();
    EXPECT_EQ(v.value, 0.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillDuringUpdateDeactivatesAtOnceAndRemovesAfterTheLoop) {
    Value a, b, c;
    // Declared before the first tween because its callback refers to both handles, which are
    // assigned only later.
    TweenHandle hb;
    TweenHandle hc;
    Journal journal;
    TweenHandle ha = Tween::To(Owner(), a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([&] {
        hb.Kill();
        EXPECT_FALSE(hb.IsActive());
        // A tween started now moves first in the next update.
        hc = Tween::To(Owner(), c.Get(), c.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    hb = Tween::To(Owner(), b.Get(), b.Set(), 1.0f, 1.0f).OnKill([&] {
        journal.push_back("b killed");
    });
    // The first tween is updated before the second, so the second is killed before its turn in
    // this frame and never writes. The two left active are the first and the one started in the
    // callback.
    Frame(0.5f);
    EXPECT_EQ(b.writes, 0);
    EXPECT_EQ(c.writes, 0);
    EXPECT_EQ(journal, Journal{"b killed"});
    EXPECT_EQ(Tween::ActiveCount(), 2u);
    // Without this, the next frame would run the callback again and start another tween on `c`.
    ha.Kill();
    Frame(0.5f);
    EXPECT_NEAR(c.value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, TweenMayKillOrCompleteItselfFromItsOwnCallbacks) {
    Value v;
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f);
    Record(h, journal);
    // Replaces the OnUpdate set by Record, so one update is journaled, not two. Complete finishes
    // the tween while its own callback is still running, and the rest of that frame must not
    // report anything further.
    h.OnUpdate([&] {
        journal.push_back("update");
        h.Complete();
    });
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"start", "play", "update", "complete", "kill"}));
    EXPECT_EQ(v.value, 1.0f);
}

// The frame looks for OnUpdate only where one was set: one set on a tween that already moves
// runs from the next frame, and a slot reused after such a tween runs none of its callbacks.
TEST_F(TweenTest, OnUpdateSetWhileMovingRunsFromTheNextFrameAndLeavesWithItsTween) {
    Value v, w;
    int updates = 0;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 0.5f);
    Frame(0.1f);
    h.OnUpdate([&] { ++updates; });
    EXPECT_EQ(updates, 0);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(updates, 2);
    Frame(0.5f);
    ASSERT_FALSE(h.IsActive());
    // The frame that ended the tween may have counted as well, so the comparison starts from here.
    const int atEnd = updates;
    TweenHandle next = Tween::To(Owner(), w.Get(), w.Set(), 1.0f, 1.0f);
    // The check means something only if the slot really is reused, hence the assertion.
    ASSERT_EQ(next.id().index, h.id().index);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(updates, atEnd);
    EXPECT_GT(w.value, 0.0f);
}

TEST_F(TweenTest, OldHandleNeverReachesTheTweenThatReusesItsSlot) {
    Value v, w;
    TweenHandle old = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 0.1f);
    Frame(0.2f);
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = Tween::To(Owner(), w.Get(), w.Set(), 1.0f, 1.0f);
    EXPECT_EQ(fresh.id().index, old.id().index);
    old.Kill();
    old.Pause();
    // Setters on a dead handle are ignored but still chain. Had the delay of 3 s reached the new
    // tween, `w` would not be at 1 after one second.
    old.SetDelay(3.0f).SetLoops(5);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Frame(1.0f);
    EXPECT_EQ(w.value, 1.0f);
    // A default-made handle refers to no tween and accepts the same calls.
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

TEST_F(TweenTest, KillingManyOneByOneKeepsTheRestAndNewcomersInStartOrder) {
    Journal journal;
    std::vector<TweenHandle> handles;
    // The 10 s call never falls due here; it only keeps a tween alive whose OnUpdate journals its
    // name, so the journal shows the update order.
    auto start = [&](const std::string& name) {
        return Tween::DelayedCall(Owner(), 10.0f, [] {}).OnUpdate([&journal, name] {
            journal.push_back(name);
        });
    };
    for (int i = 0; i < 8; ++i) {
        handles.push_back(start("old" + std::to_string(i)));
    }
    for (int i = 7; i >= 0; --i) {
        if (i != 2 && i != 5) {
            handles[static_cast<std::size_t>(i)].Kill();
        }
    }
    // The newcomers take the freed slots, which lie before the survivors' ones.
    TweenHandle first = start("new0");
    start("new1");
    EXPECT_LT(first.id().index, handles[2].id().index);
    EXPECT_EQ(Tween::ActiveCount(), 4u);
    Frame(0.1f);
    // Updates follow the order of starting, not of slots: the newcomers come last although their
    // slots lie earlier.
    EXPECT_EQ(journal, (Journal{"old2", "old5", "new0", "new1"}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handles[static_cast<std::size_t>(i)].IsActive(), i == 2 || i == 5) << i;
    }
    // Removing one from the middle must leave the order of the others as it was.
    handles[5].Kill();
    journal.clear();
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"old2", "new0", "new1"}));
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsFrozen) {
    Value game, real;
    bool called = false;
    bool gameCalled = false;
    Tween::To(Owner(), game.Get(), game.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To(Owner(), real.Get(), real.Set(), 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TimeKind::Real);
    Tween::DelayedCall(Owner(), 0.5f, [&] { called = true; });  // real time by default
    Tween::DelayedCall(
        Owner(), 0.5f, [&] { gameCalled = true; }, TimeKind::Game);
    Frames(3, 0.0f, 0.25f);  // time scale 0
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 0.75f, 1e-5f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(gameCalled);
    // Half a second of game time now passes, which is just what the game-time call was waiting
    // for.
    Frame(0.5f, 0.5f);
    EXPECT_TRUE(gameCalled);
}

TEST_F(TweenTest, DelayedCallRunsOnceAndCompletingRunsItNow) {
    int calls = 0;
    Journal journal;
    TweenHandle h = Tween::DelayedCall(Owner(), 1.0f, [&] {
        ++calls;
        journal.push_back("action");
    });
    h.OnComplete([&] { journal.push_back("complete"); });
    Frame(0.5f);
    EXPECT_EQ(calls, 0);
    Frame(0.5f);
    // The action itself runs before OnComplete.
    EXPECT_EQ(journal, (Journal{"action", "complete"}));
    Frame(1.0f);
    EXPECT_EQ(calls, 1);

    TweenHandle early = Tween::DelayedCall(Owner(), 10.0f, [&] { ++calls; });
    early.Complete();
    EXPECT_EQ(calls, 2);
    // Even with no delay the call waits for the next update, so killing it first means it never
    // runs.
    TweenHandle killed = Tween::DelayedCall(Owner(), 0.0f, [&] { ++calls; });
    killed.Kill();
    Frame(1.0f);
    EXPECT_EQ(calls, 2);
}

// The owner's object is freed when its token ends; a tween or delayed call that touched it
// afterwards would be a use after free, which the sanitizer build reports.
TEST_F(TweenTest, LinkedTweensAndCallsDieSilentlyWithTheirObject) {
    struct Owner {
        LifeToken token;
        float value = 0.0f;
        int calls = 0;
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    int callbacks = 0;
    // Counts in a local instead of the owner, so a callback fired after the owner is gone can
    // still be noticed.
    auto count = [&] { ++callbacks; };
    TweenHandle tween = Tween::To<float>(
                            raw->token.Watch(), [raw] { return raw->value; },
                            [raw](const float& v) { raw->value = v; }, 1.0f, 1.0f)
                            .OnUpdate([raw] { ++raw->calls; })
                            .OnComplete(count)
                            .OnKill(count);
    TweenHandle call =
        Tween::DelayedCall(raw->token.Watch(), 0.5f, [raw] { ++raw->calls; }).OnKill(count);
    TweenHandle delayed = Tween::To<float>(
                              raw->token.Watch(), [raw] { return raw->value; },
                              [raw](const float& v) { raw->value = v; }, 1.0f, 1.0f)
                              .SetDelay(0.3f)
                              .OnStart(count)
                              .OnKill(count);
    // Too early for the delayed call and the delayed tween, so the single count comes from the
    // first tween's OnUpdate.
    Frame(0.1f);
    EXPECT_EQ(raw->calls, 1);
    owner.reset();
    // Reaches 1.1 s in total, past the 0.5 s call and the end of the first tween, so either would
    // have fired if it were still alive.
    Frame(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    EXPECT_EQ(callbacks, 0);
}

// No frame runs between the token's end and these calls, so the handle operations themselves must
// notice that the owner is gone; waiting for the next update to find out would be too late.
TEST_F(TweenTest, CompletingOrKillingALinkedTweenWhoseObjectDiedCallsNothing) {
    auto token = std::make_unique<LifeToken>();
    int callbacks = 0;
    Value v;
    TweenHandle a = Tween::To(token->Watch(), v.Get(), v.Set(), 1.0f, 1.0f)
                        .OnComplete([&] { ++callbacks; })
                        .OnKill([&] { ++callbacks; });
    TweenHandle b = Tween::DelayedCall(token->Watch(), 1.0f, [&] { ++callbacks; });
    token.reset();
    a.Complete();
    b.Kill(true);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(v.writes, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumesWithOnPlay) {
    Value v;
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    h.OnPlay([&] { journal.push_back("play"); });
    Frame(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // Time that passes during a pause is not made up: after this frame and the next, the value is
    // at 0.5, not 1.
    Frame(0.5f);
    EXPECT_NEAR(v.value, 0.25f, 1e-5f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Frame(0.25f);
    EXPECT_NEAR(v.value, 0.5f, 1e-5f);
    // OnPlay runs once when the tween first starts moving and again on Play after the pause.
    EXPECT_EQ(journal, (Journal{"play", "play"}));
}

// Goto counts from the end of the delay. At 0.5 s InQuad gives 0.25, times 2 is 0.5; 1.5 s lies
// halfway along the way back and mirrors it.
TEST_F(TweenTest, GotoSamplesAnyMomentWithoutCallbacks) {
    Value v;
    Journal journal;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 2.0f, 1.0f)
                        .SetEase(Ease::InQuad)
                        .SetLoops(2, LoopType::Yoyo)
                        .SetDelay(1.0f);
    Record(h, journal);
    h.Goto(0.5f);
    EXPECT_NEAR(v.value, 0.5f, 1e-5f);
    h.Goto(1.5f);
    EXPECT_NEAR(v.value, 0.5f, 1e-5f);
    h.Goto(0.0f);
    EXPECT_EQ(v.value, 0.0f);
    EXPECT_TRUE(journal.empty());
    // Playing goes on from the sampled moment; the delay counts as passed.
    h.Goto(1.9f);
    Frame(0.2f);
    EXPECT_EQ(v.value, 0.0f);
    // Reaches 2.1 s, past the end of both cycles. Start is reported only now, and there is one
    // step instead of two because Goto skipped the first cycle's end without reporting it.
    EXPECT_EQ(journal, (Journal{"start", "play", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, KillAllEndsEverythingAndCanComplete) {
    Value a, b;
    int kills = 0;
    Tween::To(Owner(), a.Get(), a.Set(), 1.0f, 1.0f).OnKill([&] { ++kills; });
    Tween::To(Owner(), b.Get(), b.Set(), 1.0f, 1.0f).OnKill([&] { ++kills; });
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(a.writes, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);

    Tween::To(Owner(), a.Get(), a.Set(), 5.0f, 1.0f);
    Tween::Sequence().Append(Tween::To(Owner(), b.Get(), b.Set(), 6.0f, 1.0f));
    // The sequence and the tween inside it count as one, which makes two with the tween on `a`.
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_EQ(a.value, 5.0f);
    EXPECT_EQ(b.value, 6.0f);
}

TEST_F(TweenTest, CallbacksMayStartTweensAndReplaceThemselves) {
    Value v;
    int firstCalls = 0;
    int secondCalls = 0;
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetLoops(3);
    // The callback replaces itself while it is running and then goes on using its captures, so it
    // must stay alive until it returns, even when the pool grows under it. The replacement takes
    // over from the second cycle, giving 1 and 2 calls over three loops.
    h.OnStepComplete([&] {
        ++firstCalls;
        h.OnStepComplete([&] { ++secondCalls; });
        for (int i = 0; i < 600; ++i) {  // enough to grow the pool while being called
            Tween::DelayedCall(Owner(), 1.0f, [] {});
        }
    });
    Frames(3, 1.0f);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2);
}

TEST_F(TweenTest, BadInputMakesNoTweenAndSaysWhy) {
    LogCapture log;
    Value v;
    EXPECT_FALSE(Tween::To(Owner(), v.Get(), nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tween::To<float>(Owner(), nullptr, v.Set(), 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tween::To(Owner(), v.Get(), v.Set(), 1.0f, std::nanf("")).IsActive());
    EXPECT_FALSE(Tween::DelayedCall(Owner(), 1.0f, nullptr).IsActive());
    EXPECT_FALSE(Tween::DelayedCall(Owner(), INFINITY, [] {}).IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // One warning for each of the five refused calls.
    EXPECT_EQ(log.Entries().size(), 5u);
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.level, LogLevel::Warning);
    }

    // A negative delay or duration counts as none; the tween still plays.
    TweenHandle h = Tween::To(Owner(), v.Get(), v.Set(), 1.0f, -1.0f).SetDelay(-2.0f);
    EXPECT_TRUE(h.IsActive());
    Frame(0.0f);
    EXPECT_EQ(v.value, 1.0f);
}

// The throwing tween is updated first, so the second reaches 0.5 only if the exception is caught
// around the callback and the loop continues.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Value a, b;
    Tween::To(Owner(), a.Get(), a.Set(), 1.0f, 1.0f).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    Tween::To(Owner(), b.Get(), b.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, UpdateFromInsideAnUpdateIsRefused) {
    LogCapture log;
    Value v;
    Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([] {
        TweenManager::Current().Update(1.0f, 1.0f);
    });
    Frame(0.25f);
    EXPECT_NEAR(v.value, 0.25f, 1e-5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a tween update"));
}

// The setter takes a whole colour, so the tween must read the current one at each step and change
// only its alpha. A colour remembered from the start would undo the new red. After 0.75 s, alpha
// has gone from 1 to 0.25.
TEST_F(TweenTest, AlphaTweenLeavesTheColourAlone) {
    Color c{0.2f, 0.4f, 0.6f, 1.0f};
    Tween::ToAlpha([&] { return c; }, [&](const Color& v) { c = v; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.5f);
    c.r = 0.9f;  // someone recolours meanwhile
    Frame(0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.9f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_NEAR(c.a, 0.25f, 1e-5f);
}

TEST_F(TweenTest, GoalIsComputedWhenTheTweenStarts) {
    Value v;
    float goal = 1.0f;
    Tween::ToGoal<float>(
        v.Get(), v.Set(), [&] { return goal; }, 1.0f)
        .SetDelay(0.5f);
    // Changed while the delay still runs. The goal function is called only once the delay is over,
    // so the tween heads for 4, not 1.
    goal = 4.0f;
    Frame(0.5f);
    Frame(1.0f);
    EXPECT_EQ(v.value, 4.0f);
}

TEST_F(TweenTest, LoopingDelayedCallIsARepeatingTimer) {
    int calls = 0;
    TweenHandle timer = Tween::DelayedCall(Owner(), 0.5f, [&] { ++calls; }).SetLoops(-1);
    // Delayed calls use real time by default; 1.25 s holds two full periods of 0.5 s.
    Frames(5, 0.25f, 0.25f);
    EXPECT_EQ(calls, 2);
    // The total is now 2.25 s, which holds four periods, so two more calls run in this frame.
    Frame(0.0f, 1.0f);  // one long frame catches up on every cycle it spans
    EXPECT_EQ(calls, 4);
    timer.Kill();
    Frame(1.0f);
    EXPECT_EQ(calls, 4);
}

// Ten seconds hold about a hundred million cycles of 1e-7 s. Capping the step callbacks at 1000
// for one frame keeps such a tween from stalling it.
TEST_F(TweenTest, AFrameSpanningCountlessTinyCyclesReportsOnlyTheLastThousand) {
    Value v;
    int steps = 0;
    Tween::To(Owner(), v.Get(), v.Set(), 1.0f, 1e-7f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Frame(10.0f);
    EXPECT_EQ(steps, 1000);
}
