/*
 * Checks that a tween ends with the runtime it was started under and that a handle kept past that
 * point does nothing. The parameterised test gets its tween from a Starter, runs some frames,
 * destroys the runtime, then builds a second one whose first tween reuses the slot. Target holds
 * the value and callback count that must stay frozen once the first runtime is gone. A runtime has
 * to exist before a tween is started, because the static Tween calls take no runtime and work on
 * the current one. A separate test covers owners that were never given or have already ended.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStage.h"

using namespace engine;

namespace {

// What a tween touches: its value and every callback it fires.
struct Target {
    float value = 0.0f;
    int callbacks = 0;
};

struct Starter {
    std::string name;
    // Starts a one-second tween or call on `target`, belonging to `owner` where it takes one.
    std::function<TweenHandle(LifeWatch owner, Target& target)> start;
};

void PrintTo(const Starter& starter, std::ostream* out) {
    *out << starter.name;
}

// The callbacks keep a reference to `target`, so it has to outlive the tween. One shared count is
// enough here, since the test asks whether anything fired, not which callback did.
TweenHandle Counted(TweenHandle handle, Target& target) {
    return handle.OnUpdate([&target] { ++target.callbacks; })
        .OnComplete([&target] { ++target.callbacks; })
        .OnKill([&target] { ++target.callbacks; });
}

Tween::Getter<float> Get(Target& target) {
    return [&target] { return target.value; };
}
Tween::Setter<float> Set(Target& target) {
    return [&target](const float& v) { target.value = v; };
}

std::unique_ptr<Runtime> MakeRuntime() {
    auto runtime = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    TweenStage::Install(*runtime);
    return runtime;
}

void Frames(Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) {
        runtime.Frame();
    }
}

}  // namespace

class TweenAcrossRuntimes : public ::testing::TestWithParam<Starter> {};

// The owner outlives both runtimes, so only the runtime going can have ended the tween.
TEST_P(TweenAcrossRuntimes, NothingStartedUnderOneRuntimeRunsUnderTheNext) {
    LifeToken owner;
    Target target;
    auto first = MakeRuntime();
    TweenHandle handle = Counted(GetParam().start(owner.Watch(), target), target);
    ASSERT_TRUE(handle.IsActive());
    Frames(*first, 15);
    // Taken while the runtime still lives, so a write or callback made during its destruction
    // shows up as a difference too.
    const float left = target.value;
    const int callbacksBefore = target.callbacks;
    first.reset();

    EXPECT_FALSE(handle.IsActive());
    // On a live tween both calls would jump to the end and fire callbacks, so an unchanged count
    // shows that the handle no longer reaches one.
    handle.Kill(true);
    handle.Complete();
    EXPECT_EQ(target.callbacks, callbacksBefore);

    auto second = MakeRuntime();
    // The next runtime's first tween takes the same slot; the old handle must not reach it.
    Target other;
    TweenHandle fresh = Tween::ToUnowned(Get(other), Set(other), 1.0f, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
    EXPECT_TRUE(fresh.IsActive());
    // Enough frames for the one-second tween to finish, which leaves no active tween unless one
    // survived from the first runtime.
    Frames(*second, 120);
    EXPECT_EQ(target.value, left);
    EXPECT_EQ(target.callbacks, callbacksBefore);
    EXPECT_EQ(other.value, 1.0f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenAcrossRuntimes,
    ::testing::Values(
        Starter{"OwnedTween",
                [](LifeWatch owner, Target& t) {
                    return Tween::To(owner, Get(t), Set(t), 1.0f, 1.0f);
                }},
        Starter{"OwnedFromTo",
                [](LifeWatch owner, Target& t) {
                    return Tween::FromTo(owner, Set(t), 0.0f, 1.0f, 1.0f);
                }},
        Starter{"UnownedTween",
                [](LifeWatch, Target& t) { return Tween::ToUnowned(Get(t), Set(t), 1.0f, 1.0f); }},
        Starter{"OwnedDelayedCall",
                [](LifeWatch owner, Target& t) {
                    // Two cycles of 0.5 s make this last one second, like the plain tweens.
                    return Tween::DelayedCall(owner, 0.5f, [&t] { t.value = 1.0f; }).SetLoops(2);
                }},
        Starter{"UnownedDelayedCall",
                [](LifeWatch, Target& t) {
                    return Tween::DelayedCallUnowned(0.5f, [&t] { t.value = 1.0f; }).SetLoops(2);
                }},
        Starter{"Sequence",
                [](LifeWatch, Target& t) {
                    SequenceHandle sequence =
                        Tween::Sequence().Append(Tween::ToUnowned(Get(t), Set(t), 1.0f, 1.0f));
                    // Wrapping the sequence's id in a TweenHandle lets the same test body drive
                    // it.
                    return TweenHandle(sequence.id());
                }}),
    [](const auto& info) { return info.param.name; });

TEST(TweenOwners, ToFromToAndDelayedCallRefuseAMissingOwnerAndMakeNothingForAGoneOne) {
    Runtime runtime(std::make_unique<ManualClock>());
    Target target;
    auto gone = std::make_unique<LifeToken>();
    const LifeWatch goneWatch = gone->Watch();
    gone.reset();
    // The first watch never had a token; the second had one that has ended. Watching() is false
    // for the first and true for the second, so a warning is expected only in the first round.
    for (const LifeWatch& owner : {LifeWatch(), goneWatch}) {
        LogCapture log;
        EXPECT_FALSE(Tween::To(owner, Get(target), Set(target), 1.0f, 1.0f).IsActive());
        EXPECT_FALSE(Tween::FromTo(owner, Set(target), 0.0f, 1.0f, 1.0f).IsActive());
        EXPECT_FALSE(Tween::DelayedCall(owner, 1.0f, [] {}).IsActive());
        // Only a missing owner is a mistake worth a warning; a gone one is ordinary.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "no owner given"), !owner.Watching());
    }
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}
