/*
 * Builds sequences from tweens of local floats, advances time by hand with Frame, and checks
 * values, callback order and handle state at chosen moments. Move supplies most of the parts;
 * because it is linear, a value in flight equals the elapsed share of its part and can be worked
 * out on paper. Where order matters, callbacks append to a Journal that is compared as a whole.
 * The floats, counters and journals are captured by reference, so they have to outlive the frames
 * that run the tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/LifeToken.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public TweenFixture {
protected:
    // A linear tween of `target` to `end` over `duration` seconds.
    TweenHandle Move(float& target, float end, float duration) {
        // The lambdas hold a reference to target, not a copy, so the float must stay alive while
        // the tween can still run. Linear easing is what lets the tests expect exact fractions:
        // 0.25 s into a one-second move from 0 to 1 gives 0.25.
        return Tween::To<float>(
                   Owner(), [&target] { return target; }, [&target](const float& v) { target = v; },
                   end, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheParts) {
    float a = 0, b = 0, c = 0, d = 0;
    SequenceHandle s = Tween::Sequence();
    s.Append(Move(a, 1, 1.0f))            // 0 .. 1
        .AppendInterval(0.5f)             // 1 .. 1.5 nothing
        .Append(Move(b, 1, 1.0f))         // 1.5 .. 2.5
        .Join(Move(c, 1, 0.5f))           // 1.5 .. 2
        .Insert(0.25f, Move(d, 1, 0.5f))  // 0.25 .. 0.75
        .PrependInterval(1.0f);           // everything one second later
    // The appended parts make 1 + 0.5 + 1 = 2.5 s and the prepended second brings 3.5. The joined
    // and inserted parts end inside that span, so they add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    struct Expect {
        float time;
        float a, b, c, d;
    };
    // With the one-second shift a runs 1 to 2, d 1.25 to 1.75, b 2.5 to 3.5 and c 2.5 to 3. At
    // 2.75, for instance, b is 0.25 of the way through its second while c, half as long, is
    // already at 0.5.
    const Expect timeline[] = {
        {0.5f, 0, 0, 0, 0},         {1.5f, 0.5f, 0, 0, 0.5f}, {2.25f, 1, 0, 0, 1},
        {2.75f, 1, 0.25f, 0.5f, 1}, {3.25f, 1, 0.75f, 1, 1},  {3.5f, 1, 1, 1, 1},
    };
    float now = 0.0f;
    for (const Expect& e : timeline) {
        SCOPED_TRACE(e.time);
        // Frame takes a step, not a point in time, so the difference to the previous row is
        // passed.
        Frame(e.time - now);
        now = e.time;
        EXPECT_NEAR(a, e.a, 1e-5f);
        EXPECT_NEAR(b, e.b, 1e-5f);
        EXPECT_NEAR(c, e.c, 1e-5f);
        EXPECT_NEAR(d, e.d, 1e-5f);
    }
    // The last row lands exactly on the duration, and reaching it is enough to finish the
    // sequence.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DefaultEaseIsLinearAndAnEaseBendsTheWholeTimeline) {
    float a = 0;
    Tween::Sequence().Append(Move(a, 1, 1.0f));
    Frame(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);

    float b = 0;
    // The part itself stays linear, so the bend comes from the sequence: at half time InQuad gives
    // 0.5 * 0.5 = 0.25 of the timeline, and the part shows just that.
    Tween::Sequence().Append(Move(b, 1, 1.0f)).SetEase(Ease::InQuad);
    Frame(0.5f);
    EXPECT_NEAR(b, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderBeforeTheSequenceCompletes) {
    float a = 0;
    Journal journal;
    SequenceHandle s = Tween::Sequence();
    // The callback inserted at 0.5 does not move the end of the sequence, so the one appended
    // after it still lands at 1, the end of the move.
    s.AppendCallback([&] { journal.push_back("at 0"); })
        .Append(Move(a, 1, 1.0f).OnComplete([&] { journal.push_back("part done"); }))
        .InsertCallback(0.5f, [&] { journal.push_back("at 0.5"); })
        .AppendCallback([&] { journal.push_back("at end"); })
        .OnComplete([&] { journal.push_back("sequence done"); })
        .OnKill([&] { journal.push_back("sequence killed"); });
    // A step of zero length is enough to start the sequence and fire what sits at time 0.
    Frame(0.0f);
    EXPECT_EQ(journal, Journal{"at 0"});
    Frame(0.6f);
    EXPECT_EQ(journal, (Journal{"at 0", "at 0.5"}));
    // Time goes from 0.6 to 1.2 and crosses the end at 1. The part's completion and the appended
    // callback share that moment and run in the order they were added; the sequence's own
    // completion follows, and its kill callback comes last.
    Frame(0.6f);
    EXPECT_EQ(journal, (Journal{"at 0", "at 0.5", "part done", "at end", "sequence done",
                                "sequence killed"}));
}

TEST_F(SequenceTest, NestedPartsRunTheirOwnCallbacksAndLoops) {
    float a = 0;
    Journal journal;
    TweenHandle part = Move(a, 1, 0.5f).SetLoops(2, LoopType::Yoyo).SetDelay(0.25f);
    part.OnStart([&] { journal.push_back("start"); })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); });
    SequenceHandle s = Tween::Sequence().Append(part);
    // The delay and both loops count towards the length: 0.25 + 2 * 0.5 = 1.25.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    // At 0.2 the part is still inside its 0.25 s delay, so not even OnStart may have fired.
    Frame(0.2f);
    EXPECT_TRUE(journal.empty());
    Frame(0.3f);  // 0.25 into the part
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // At 1.0 the part is 0.75 s past its delay, which is 0.25 s into the backward loop, so a has
    // come down from 1 to 0.5 again.
    Frame(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_TRUE(part.IsActive());
    // The second yoyo loop ends where the first began, hence 0. The last loop reports a step as
    // well as the completion, which gives two steps before "complete".
    Frame(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(journal, (Journal{"start", "step", "step", "complete"}));
    EXPECT_FALSE(part.IsActive());
}

TEST_F(SequenceTest, SequencesNestAndALaterPartStartsFromWhereAnEarlierOneLeft) {
    float x = 0;
    // Both moves drive x, and the second must read its start value when its turn comes, not when
    // it is built. It then runs from 1 to 3; with a start of 0 taken at build time, x would be 1.5
    // rather than 2 at time 2.
    SequenceHandle inner = Tween::Sequence().Append(Move(x, 1, 1.0f)).Append(Move(x, 3, 1.0f));
    SequenceHandle outer =
        Tween::Sequence().AppendInterval(0.5f).Append(inner).Append(Move(x, 0, 1.0f));
    EXPECT_FLOAT_EQ(outer.Duration(), 3.5f);
    Frame(1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Frame(1.0f);
    EXPECT_NEAR(x, 2.0f, 1e-5f);
    // At time 3 the last move is halfway from 3, where the inner sequence left x, down to 0, so x
    // is 1.5.
    Frame(1.0f);
    EXPECT_NEAR(x, 1.5f, 1e-5f);
    Frame(1.0f);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayPartsAndCallbacks) {
    float a = 0;
    int callbacks = 0;
    int partDone = 0;
    int steps = 0;
    SequenceHandle s = Tween::Sequence()
                           .AppendCallback([&] { ++callbacks; })
                           .Append(Move(a, 1, 1.0f).OnComplete([&] { ++partDone; }))
                           .SetLoops(3)
                           .OnStepComplete([&] { ++steps; });
    Frame(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // Time 1.5 is halfway through the second cycle: the callback at its start has fired again, but
    // the part has completed only once.
    Frame(1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(partDone, 1);
    // This one step covers the rest of the second cycle and the whole third, and the counts show
    // that nothing in between is skipped. The start callback stays at 3 because no fourth cycle
    // begins.
    Frame(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(partDone, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackToTheStart) {
    float a = 0, b = 0;
    // The handle is dropped at once, yet the sequence plays on, so a handle does not keep its
    // tween alive.
    Tween::Sequence().Append(Move(a, 1, 1.0f)).Append(Move(b, 1, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Frame(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // Going back, the parts play in reverse order: b returns first, between 2 and 3, while a holds
    // its end value until time 3.
    Frame(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(a, 1.0f);
    Frame(1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Frame(1.0f);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, KillEndsThePartsAndCompletePlaysTheContentToTheEnd) {
    float a = 0, b = 0;
    Journal journal;
    TweenHandle first = Move(a, 1, 1.0f).OnKill([&] { journal.push_back("first killed"); });
    SequenceHandle s =
        Tween::Sequence().Append(first).OnKill([&] { journal.push_back("sequence killed"); });
    Frame(0.5f);
    // Killing the sequence kills its parts first and then reports its own end. Values stay where
    // they were, so a remains at 0.5 and does not jump to its end.
    s.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(journal, (Journal{"first killed", "sequence killed"}));
    EXPECT_NEAR(a, 0.5f, 1e-5f);

    journal.clear();
    // The second sequence reuses a, which the kill left at 0.5.
    a = 0;
    SequenceHandle t = Tween::Sequence()
                           .Append(Move(a, 1, 1.0f))
                           .AppendCallback([&] { journal.push_back("callback"); })
                           .Append(Move(b, 2, 1.0f))
                           .OnComplete([&] { journal.push_back("complete"); })
                           .OnKill([&] { journal.push_back("kill"); });
    Frame(0.5f);
    // Complete jumps from 0.5 to the end but still plays what lies between: both moves reach their
    // targets and the callback at 1 fires before "complete" and "kill".
    t.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(journal, (Journal{"callback", "complete", "kill"}));
}

TEST_F(SequenceTest, APartKilledOnItsOwnIsSkipped) {
    float a = 0, b = 0;
    TweenHandle first = Move(a, 1, 1.0f);
    Tween::Sequence().Append(first).Join(Move(b, 1, 1.0f));
    Frame(0.25f);
    // The killed part leaves a at 0.25, while the joined part keeps its own time and reaches 0.5.
    // Losing one part neither stops the sequence nor shifts the others.
    first.Kill();
    Frame(0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, APartWhoseObjectDiedIsDroppedSilently) {
    struct Owner {
        LifeToken token;
        float value = 0;
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    float other = 0;
    int callbacks = 0;
    // The tween is tied to the owner's token, and its getter and setter go through a raw pointer.
    // Once the owner is gone neither may be called again.
    TweenHandle linked = Tween::To<float>(
                             raw->token.Watch(), [raw] { return raw->value; },
                             [raw](const float& v) { raw->value = v; }, 1.0f, 1.0f)
                             .OnComplete([&] { ++callbacks; })
                             .OnKill([&] { ++callbacks; });
    SequenceHandle s = Tween::Sequence().Append(linked).Join(Move(other, 1, 1.0f));
    Frame(0.5f);
    // Destroying the owner ends the linked tween without OnComplete or OnKill, since such
    // callbacks might touch the dead object. The sequence still finishes through its other part at
    // time 1.
    owner.reset();
    Frame(0.5f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LinkedSequenceAndItsCallbacksDieWithTheObject) {
    auto token = std::make_unique<LifeToken>();
    float a = 0;
    int callbacks = 0;
    // The link is set on the sequence only, but it covers the content too: the part's OnKill, the
    // appended callback and the sequence's own OnKill all stay silent once the token dies.
    Tween::Sequence()
        .Append(Move(a, 1, 1.0f).OnKill([&] { ++callbacks; }))
        .AppendCallback([&] { ++callbacks; })
        .SetLink(token->Watch())
        .OnKill([&] { ++callbacks; });
    Frame(0.5f);
    token.reset();
    Frame(1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(SequenceTest, RefusesPartsThatCannotJoin) {
    LogCapture log;
    float a = 0;
    TweenHandle started = Move(a, 1, 1.0f);
    Frame(0.1f);
    SequenceHandle s = Tween::Sequence();
    s.Append(started);  // already moving on its own
    TweenHandle part = Move(a, 1, 1.0f);
    // This is the one part accepted, so the duration stays at 1 through all the refusals.
    s.Append(part);
    Tween::Sequence().Append(part);  // already in a sequence
    s.Append(s);                     // itself
    s.Append(TweenHandle());         // nothing
    s.Insert(-1.0f, Move(a, 1, 1.0f));
    s.AppendInterval(-1.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frame(0.1f);
    // A running sequence takes no more parts, otherwise its length would change under way.
    s.Append(Move(a, 2, 1.0f));  // the sequence has started
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // One log entry for each refusal: a started tween, a part already taken, the sequence itself,
    // an empty handle, a negative insert time, a negative interval and the late append.
    EXPECT_EQ(log.Entries().size(), 7u);
    // A refused tween is left alone and goes on running by itself.
    EXPECT_TRUE(started.IsActive());
}

TEST_F(SequenceTest, EndlessPartPlaysOnce) {
    LogCapture log;
    float a = 0;
    // An endless part would give the sequence no end, so it counts as a single loop of 1 s and a
    // warning is logged.
    SequenceHandle s = Tween::Sequence().Append(Move(a, 1, 1.0f).SetLoops(-1));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frame(1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "endless"));
}

TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    bool done = false;
    Tween::Sequence().OnComplete([&] { done = true; });
    // Length zero still needs a frame: completion comes with the first update, even one of 0 s.
    Frame(0.0f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, GotoShowsTheTimelineWithoutCallbacks) {
    float a = 0, b = 0;
    int callbacks = 0;
    SequenceHandle s = Tween::Sequence()
                           .Append(Move(a, 1, 1.0f))
                           .AppendCallback([&] { ++callbacks; })
                           .Append(Move(b, 1, 1.0f));
    // Goto sets the values at once, without a frame. The callback at 1 is crossed here going
    // forward and again on the way back to 0.5, and stays silent both times.
    s.Goto(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    // Jumping back also undoes later parts: b has not begun at 0.5, so it returns to its start
    // value.
    s.Goto(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(callbacks, 0);
}

// Walks like a passenger: face the waypoint at once, then move there, waypoint after waypoint.
TEST_F(SequenceTest, ZeroLengthPartsAtTheSamePlaceRunInOrder) {
    float heading = 0, x = 0;
    Journal journal;
    SequenceHandle s = Tween::Sequence();
    for (int i = 1; i <= 3; ++i) {
        // The turn has no length, so it sits at the very moment the previous move ends: the turns
        // are at 0, 0.5 and 1. Only the order of appending puts "reach 1" before "face 2". The
        // index is captured by value because the loop variable is gone when the callback runs.
        s.Append(
            Tween::To<float>(
                Owner(), [&] { return heading; }, [&](const float& v) { heading = v; },
                static_cast<float>(i * 10), 0.0f)
                .OnComplete([&journal, i] { journal.push_back("face " + std::to_string(i)); }));
        s.Append(Move(x, static_cast<float>(i), 0.5f).OnComplete([&journal, i] {
            journal.push_back("reach " + std::to_string(i));
        }));
    }
    Frame(0.25f);
    EXPECT_EQ(heading, 10.0f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Frame(0.5f);
    EXPECT_EQ(heading, 20.0f);
    // From 0.75 to 1.75 the step crosses the end of the second move, the third turn and the third
    // move, and each still reports in order.
    Frame(1.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(heading, 30.0f);
    EXPECT_EQ(journal, (Journal{"face 1", "reach 1", "face 2", "reach 2", "face 3", "reach 3"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoCyclesRunCallbacksAndPartsOnEveryForwardWayOnly) {
    float a = 0;
    int callbacks = 0;
    int partDone = 0;
    Tween::Sequence()
        .Append(Move(a, 1, 1.0f).OnComplete([&] { ++partDone; }))
        .InsertCallback(0.5f, [&] { ++callbacks; })
        .SetLoops(4, LoopType::Yoyo);
    // Four steps of 0.25 s make one cycle. The counts rise in cycles 0 and 2, which run forward,
    // and stay as they are in the backward cycles 1 and 3.
    const int expectedCallbacks[] = {1, 1, 2, 2};
    const int expectedParts[] = {1, 1, 2, 2};
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        Frames(4, 0.25f);
        EXPECT_EQ(callbacks, expectedCallbacks[cycle]);
        EXPECT_EQ(partDone, expectedParts[cycle]);
    }
    EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, AnOvershootingSequenceEaseRunsEachCallbackOnce) {
    float a = 0;
    int endCallbacks = 0;
    int partDone = 0;
    Tween::Sequence()
        .Append(Move(a, 1, 1.0f).OnComplete([&] { ++partDone; }))
        .AppendCallback([&] { ++endCallbacks; })
        .SetEase(Ease::OutBack, 3.0f);
    bool overshot = false;
    // OutBack carries the eased time beyond the end and back again. The timeline may thus cross
    // its end more than once, yet the end callback and the part's completion must each run a
    // single time.
    for (int i = 0; i < 20; ++i) {
        Frame(0.05f);
        overshot = overshot || a == 1.0f;
    }
    // One extra step, so that rounding in the sum of twenty steps of 0.05 cannot leave the
    // sequence unfinished.
    Frame(0.05f);
    EXPECT_TRUE(overshot);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(endCallbacks, 1);
    EXPECT_EQ(partDone, 1);
}
