/*
 * Checks when coroutine routines resume and when they end, frame by frame. A Behaviour starts a
 * routine, which runs at once up to its first wait; the runtime then resumes it in the phase that
 * the awaited object stands for. Tests write "what@frame" entries to a journal and compare the
 * whole list, so a missing, late or doubled resume shows up. Other tests count destroyed guard
 * objects to prove that a stopped routine's coroutine frame is freed. Routines take their data as
 * parameters, since those are kept in the coroutine frame across waits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using engine::Behaviour;
using engine::EndOfFrame;
using engine::GameObject;
using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::RoutineHandle;
using engine::Seconds;
using engine::Time;
using engine::WaitUntil;
using Journal = std::vector<std::string>;

namespace {

// Notes each phase of the frame so tests can see where a routine resumed.
class PhaseNotes : public Behaviour {
public:
    // The journal is borrowed and has to outlive the component, which writes to it in each frame.
    explicit PhaseNotes(Journal* journal) : journal(journal) {}
    Journal* journal;

protected:
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
};

// Adds nothing to Behaviour; it only gives the tests a concrete component to own routines.
class Host : public Behaviour {};

// Counts its destruction, so a test can see that a stopped routine's frame was freed.
struct FrameGuard {
    explicit FrameGuard(int* destroyed) : destroyed(destroyed) {}
    // The guard is a local of a coroutine, so this runs when the coroutine frame is destroyed,
    // even if the routine is suspended in an endless loop.
    ~FrameGuard() { ++*destroyed; }
    int* destroyed;
};

std::string Stamp(const char* what) {
    // One side of the first + must be a std::string, as two char pointers cannot be added.
    // Stamp("begin") in frame 1 gives "begin@1".
    return what + std::string("@") + std::to_string(Time::frameCount());
}

Routine AwaitNextFrame(Journal* j) {
    j->push_back(Stamp("begin"));
    co_await NextFrame();
    j->push_back(Stamp("resumed"));
}
Routine AwaitEndOfFrame(Journal* j) {
    j->push_back(Stamp("begin"));
    co_await EndOfFrame();
    j->push_back(Stamp("resumed"));
}
Routine AwaitSeconds(Journal* j, float s) {
    j->push_back(Stamp("begin"));
    co_await Seconds(s);
    j->push_back(Stamp("resumed"));
}
Routine AwaitRealSeconds(Journal* j, float s) {
    j->push_back(Stamp("begin"));
    co_await RealSeconds(s);
    j->push_back(Stamp("resumed"));
}
Routine AwaitFrame(Journal* j, std::int64_t frame) {
    j->push_back(Stamp("begin"));
    // The frame number is captured by value, so the condition depends on nothing outside itself
    // while it is polled.
    co_await WaitUntil([frame] { return Time::frameCount() >= frame; });
    j->push_back(Stamp("resumed"));
}

struct WaitCase {
    const char* name;
    // A factory and not a ready routine, so that each case can create its coroutine after its own
    // runtime exists.
    std::function<Routine(Journal*)> make;
    // Started between frames 1 and 2 (time 1/60 s).
    std::int64_t resumedIn;
};

}  // namespace

class Routines : public RuntimeTest {
protected:
    Routines() {
        // Created before the host so that the phase notes are in place whatever a test starts
        // later.
        notes = &GameObject::Create("notes").AddComponent<PhaseNotes>(&journal);
        host = &GameObject::Create("host").AddComponent<Host>();
        // The tween and render stages have no hook on a Behaviour, so callbacks write their marks.
        // They belong to this runtime: a test that builds another one gets no such marks.
        runtime->SetStage(engine::FrameStage::Tweens, [this] { journal.push_back("tweens"); });
        runtime->SetStage(engine::FrameStage::Render, [this] { journal.push_back("render"); });
    }
    Journal journal;
    PhaseNotes* notes;
    Host* host;
};

TEST_F(Routines, EachWaitResumesInItsFrame) {
    // The routine starts after frame 1, at 1/60 s. Half a second more is 31/60 s, hence frame 31.
    // Zero and negative delays still give up one frame and resume in 2, while a condition that
    // already holds does not suspend past frame 1.
    const std::vector<WaitCase> cases = {
        {"NextFrame", [](Journal* j) { return AwaitNextFrame(j); }, 2},
        {"EndOfFrame", [](Journal* j) { return AwaitEndOfFrame(j); }, 2},
        {"Seconds(0) still waits a frame", [](Journal* j) { return AwaitSeconds(j, 0.0f); }, 2},
        {"Seconds(0.5)", [](Journal* j) { return AwaitSeconds(j, 0.5f); }, 31},
        {"RealSeconds(0.5)", [](Journal* j) { return AwaitRealSeconds(j, 0.5f); }, 31},
        {"Seconds(-1) counts as 0", [](Journal* j) { return AwaitSeconds(j, -1.0f); }, 2},
        {"WaitUntil already true", [](Journal* j) { return AwaitFrame(j, 1); }, 1},
        {"WaitUntil frame 5", [](Journal* j) { return AwaitFrame(j, 5); }, 5},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto outside = std::make_unique<engine::ManualClock>();
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::move(outside));
        // The fixture's host died with the old runtime, so each case needs one of its own.
        Host& h = GameObject::Create("host").AddComponent<Host>();
        Journal j;
        RunFrames(1);
        h.StartRoutine(c.make(&j));
        RunFrames(40);
        // Comparing the whole journal also proves that there was one resume only, even though 40
        // frames were run.
        EXPECT_EQ(j, (Journal{"begin@1", "resumed@" + std::to_string(c.resumedIn)}));
    }
}

TEST_F(Routines, PhasesOfTheFrame) {
    RunFrames(1);
    journal.clear();
    // This lambda captures nothing on purpose: captures live in the lambda object and not in the
    // coroutine frame, so they could be gone by the time the routine resumes. The pointer is a
    // parameter and is copied into the frame.
    auto phases = [](Journal* j) -> Routine {
        co_await NextFrame();
        j->push_back("routine");
        co_await EndOfFrame();
        j->push_back("end of frame");
    };
    host->StartRoutine(phases(&journal));
    RunFrames(1);
    // NextFrame resumes between Update and the tweens, and an EndOfFrame awaited there still ends
    // in the same frame, after rendering.
    EXPECT_EQ(journal, (Journal{"update", "routine", "tweens", "late", "render", "end of frame"}));
}

TEST_F(Routines, EndOfFrameAwaitedAtTheEndOfFrameWaitsForTheNextOne) {
    // The second wait begins while the end of frame 1 is being handled. If it counted for that
    // same phase, both entries would say frame 1.
    auto twice = [](Journal* j) -> Routine {
        co_await EndOfFrame();
        j->push_back(Stamp("first"));
        co_await EndOfFrame();
        j->push_back(Stamp("second"));
    };
    host->StartRoutine(twice(&journal));
    journal.clear();
    RunFrames(2);
    // Keeps only stamped entries; the phase notes have no '@' and would clutter the comparison.
    std::erase_if(journal, [](const std::string& s) { return s.find('@') == std::string::npos; });
    EXPECT_EQ(journal, (Journal{"first@1", "second@2"}));
}

TEST_F(Routines, GameTimeStandsStillAtTimeScaleZeroButRealTimeRuns) {
    Journal j;
    host->StartRoutine(AwaitSeconds(&j, 0.1f));
    host->StartRoutine(AwaitRealSeconds(&j, 0.1f));
    Time::SetTimeScale(0.0f);
    RunFrames(120);
    // Both start at frame 0. The real wait of 0.1 s ends after 6 frames, and the game wait does
    // not end in any of the 120.
    EXPECT_EQ(j, (Journal{"begin@0", "begin@0", "resumed@6"}));
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    Time::SetTimeScale(1.0f);
    // Game time restarts from 0 at frame 121, so it reaches 6/60 = 0.1 s in frame 126. The seventh
    // frame is spare.
    RunFrames(7);
    EXPECT_EQ(j.back(), "resumed@126");
}

namespace {
// Takes two frames from begin to end, which makes the parent's waiting easy to count.
Routine Child(Journal* j) {
    j->push_back(Stamp("child begin"));
    co_await NextFrame();
    co_await NextFrame();
    j->push_back(Stamp("child end"));
}
Routine Parent(Journal* j) {
    j->push_back(Stamp("parent begin"));
    // The child starts inside this await, and the parent carries on in the frame in which the
    // child ends.
    co_await Child(j);
    j->push_back(Stamp("parent after child"));
    co_await Child(j);
    j->push_back(Stamp("parent end"));
}
Routine Guarded(int* destroyed, int* resumed) {
    FrameGuard guard(destroyed);
    // Never returns, so the guard can only go when someone destroys the suspended coroutine.
    while (true) {
        co_await NextFrame();
        ++*resumed;
    }
}
Routine NestedGuarded(int* destroyed, int* resumed) {
    FrameGuard guard(destroyed);
    // Adds a second guard around the inner one. A count of 2 means that both the outer and the
    // awaited coroutine were freed.
    co_await Guarded(destroyed, resumed);
}
}  // namespace

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    Journal j;
    RoutineHandle handle = host->StartRoutine(Parent(&j));
    RunFrames(5);
    // Each child takes two frames, 0 to 2 and 2 to 4. Passing control between parent and child
    // costs no frame of its own.
    EXPECT_EQ(j, (Journal{"parent begin@0", "child begin@0", "child end@2", "parent after child@2",
                          "child begin@2", "child end@4", "parent end@4"}));
    EXPECT_FALSE(handle.Running());
}

class RoutineStops : public Routines {
protected:
    // Starts a nested routine (two guards) and lets it run two frames.
    void StartGuarded() {
        handle = host->StartRoutine(NestedGuarded(&destroyed, &resumed));
        // Two frames leave the inner routine suspended inside its loop, with two resumes counted.
        RunFrames(2);
        ASSERT_TRUE(handle.Running());
        ASSERT_EQ(resumed, 2);
    }
    void ExpectStoppedAndFreed() {
        const int before = resumed;
        // Three more frames would add three resumes if the routine were still scheduled.
        RunFrames(3);
        EXPECT_EQ(resumed, before);
        EXPECT_FALSE(handle.Running());
        EXPECT_EQ(destroyed, 2);
    }
    int destroyed = 0;
    int resumed = 0;
    RoutineHandle handle;
};

TEST_F(RoutineStops, WithStopRoutine) {
    StartGuarded();
    host->StopRoutine(handle);
    // Checked before another frame runs: stopping from outside frees both coroutines at once.
    EXPECT_EQ(destroyed, 2);
    ExpectStoppedAndFreed();
}

TEST_F(RoutineStops, WithStopAllRoutines) {
    StartGuarded();
    host->StopAllRoutines();
    ExpectStoppedAndFreed();
}

TEST_F(RoutineStops, WhenTheBehaviourIsDisabledAndDoesNotComeBack) {
    StartGuarded();
    host->SetEnabled(false);
    // Enabling again must not revive the routine; it has to be started anew.
    host->SetEnabled(true);
    ExpectStoppedAndFreed();
}

TEST_F(RoutineStops, WhenTheObjectIsDeactivated) {
    StartGuarded();
    host->gameObject().SetActive(false);
    ExpectStoppedAndFreed();
}

TEST_F(RoutineStops, WhenTheObjectIsDestroyed) {
    StartGuarded();
    // The object is destroyed between frames, and the routine may not get even one more resume in
    // the frame that follows.
    GameObject::Destroy(host->gameObject());
    ExpectStoppedAndFreed();
}

TEST_F(RoutineStops, WhenTheRuntimeGoes) {
    StartGuarded();
    runtime.reset();
    // Dropping the runtime frees routines that are still suspended. The reset in TearDown then
    // finds an empty pointer and does nothing.
    EXPECT_EQ(destroyed, 2);
}

namespace {
// Ends its own life from inside: the frame must outlive the call that ended it.
Routine SelfStopping(Behaviour* self, int mode, int* after) {
    // Waits first so that the stop below comes from within a resume and not from within
    // StartRoutine.
    co_await NextFrame();
    switch (mode) {
        case 0:
            self->StopAllRoutines();
            break;
        case 1:
            self->SetEnabled(false);
            break;
        case 2:
            GameObject::Destroy(self->gameObject());
            break;
    }
    // Still runs, because stopping does not cut off code that is already executing; the routine
    // ends at its next wait.
    ++*after;
    co_await NextFrame();
    // Must not be reached: the expected count of 1 would become 2.
    ++*after;
}
}  // namespace

TEST_F(Routines, ARoutineMayEndItselfOrItsBehaviour) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Host& h = GameObject::Create("self").AddComponent<Host>();
        int after = 0;
        RoutineHandle handle = h.StartRoutine(SelfStopping(&h, mode, &after));
        RunFrames(4);
        EXPECT_EQ(after, 1);
        EXPECT_FALSE(handle.Running());
    }
}

TEST_F(Routines, StartingOnAnInactiveBehaviourIsRefused) {
    engine::LogCapture log;
    host->SetEnabled(false);
    Journal j;
    RoutineHandle handle = host->StartRoutine(AwaitNextFrame(&j));
    EXPECT_FALSE(handle.Running());
    // An empty journal shows that creating a routine runs none of its body, since even the first
    // entry is missing.
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StartRoutine ignored"));
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    engine::LogCapture log;
    auto throwing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("derailed");
    };
    auto outer = [](Routine inner, bool* after) -> Routine {
        // The exception thrown by the inner routine comes out of this await, so the assignment
        // after it is skipped.
        co_await std::move(inner);
        *after = true;
    };
    bool after = false;
    RoutineHandle handle = host->StartRoutine(outer(throwing(), &after));
    // The exception is thrown in the first of these frames; the others show that the runtime
    // carries on after logging it.
    RunFrames(3);
    EXPECT_FALSE(handle.Running());
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "derailed"));
}

TEST_F(Routines, RoutinesResumeInStartOrder) {
    // The tag is taken by value because the string made for the call is gone before the routine
    // resumes.
    auto tagged = [](Journal* j, std::string tag) -> Routine {
        co_await NextFrame();
        j->push_back(tag);
    };
    Journal j;
    host->StartRoutine(tagged(&j, "first"));
    host->StartRoutine(tagged(&j, "second"));
    host->StartRoutine(tagged(&j, "third"));
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"first", "second", "third"}));
}

namespace {
// Starts a routine in Awake, as game code often does, and may disable itself right after.
class AwakeStarter : public Behaviour {
public:
    AwakeStarter(bool disableAfter, int* resumed) : disableAfter(disableAfter), resumed(resumed) {}
    RoutineHandle handle;

protected:
    void Awake() override {
        // Awake comes before the component is first enabled, yet the routine must be accepted
        // here. It runs up to its first wait inside this call.
        handle = StartRoutine(Count(resumed));
        if (disableAfter) {
            // Stops the routine before any frame has resumed it, so its counter has to stay at 0.
            SetEnabled(false);
        }
    }

private:
    // Static, and given the counter as a parameter, so the coroutine does not depend on the
    // component.
    static Routine Count(int* resumed) {
        while (true) {
            co_await NextFrame();
            ++*resumed;
        }
    }
    bool disableAfter;
    int* resumed;
};
}  // namespace

TEST_F(Routines, AwakeMayStartARoutineAndDisablingStillStopsIt) {
    int kept = 0;
    int stopped = 0;
    AwakeStarter& a = GameObject::Create("a").AddComponent<AwakeStarter>(false, &kept);
    AwakeStarter& b = GameObject::Create("b").AddComponent<AwakeStarter>(true, &stopped);
    RunFrames(3);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(a.handle.Running());
    EXPECT_FALSE(b.handle.Running());
}
