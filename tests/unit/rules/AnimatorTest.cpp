/*
 * Drives one Animator by hand through parameters, triggers and idle cycles. The fixture puts it on
 * a new object under a manually clocked runtime and counts the cycle-end events. Time reaches it
 * here through Step, so a test sets parameters or triggers first, then steps, then reads the state
 * or the count.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/AppConstants.h"
#include "game/presentation/Animator.h"

namespace {

constexpr int Walk = Animator::StringToHash(AppConstants::Animation_MoveTrigger);
constexpr int Idle = Animator::StringToHash(AppConstants::Animation_IdleTrigger);
constexpr int Float = Animator::StringToHash(AppConstants::Animation_FloatBool);

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : runtime(std::make_unique<engine::ManualClock>()),
          animator(engine::GameObject::Create("Figure").AddComponent<Animator>()) {
        animator.SetIdleCycleSeconds(1.0f);
        connection = animator.OnIdleCycleEnd.Subscribe([this] { ++cycles; });
    }

    // Members are built in this order, so the runtime exists before the figure is created, and the
    // connection is destroyed first, while the counter it writes to is still there.
    engine::Runtime runtime;
    Animator& animator;
    int cycles = 0;
    engine::ScopedConnection connection;
};

TEST_F(AnimatorTest, ParametersAreKeptByTheirHash) {
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("Move0"));
    animator.SetBool(Float, true);
    animator.SetInteger(Animator::StringToHash("Float_Type"), 2);
    animator.SetFloat(Animator::StringToHash("Idle_Blend"), 0.5f);
    EXPECT_TRUE(animator.GetBool(Float));
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Float_Type")), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("Idle_Blend")), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("Unknown")), 0.0f);
}

TEST_F(AnimatorTest, TriggersAreTakenInTheOrderTheyWereSet) {
    animator.SetTrigger(Walk);
    EXPECT_TRUE(animator.GetTrigger(Walk));
    animator.Step(0.0f);
    EXPECT_EQ(animator.state(), Animator::State::Walk);
    EXPECT_FALSE(animator.GetTrigger(Walk));
    animator.SetTrigger(Idle);
    animator.SetTrigger(Walk);
    // One step takes both waiting triggers, Idle and then Walk, so the last one set decides the
    // state.
    animator.Step(0.0f);
    EXPECT_EQ(animator.state(), Animator::State::Walk);
    animator.SetTrigger(Walk);
    animator.ResetTrigger(Walk);
    animator.SetTrigger(Idle);
    animator.Step(0.0f);
    EXPECT_EQ(animator.state(), Animator::State::Idle);
}

TEST_F(AnimatorTest, IdleCycleEndsOnlyWhileStandingIdle) {
    animator.Step(0.5f);
    EXPECT_EQ(cycles, 0);
    animator.Step(0.5f);
    EXPECT_EQ(cycles, 1);
    // A long step can end several cycles: 2.0 s at 1.0 s a cycle raises the event twice, from 1 to
    // 3.
    animator.Step(2.0f);
    EXPECT_EQ(cycles, 3);
    animator.SetTrigger(Walk);
    animator.Step(5.0f);
    EXPECT_EQ(cycles, 3);
    animator.SetTrigger(Idle);
    animator.SetBool(Float, true);
    animator.Step(5.0f);
    EXPECT_EQ(cycles, 3);
    animator.SetBool(Float, false);
    // The 5 s walked and the 5 s floated leave no credit: 0.99 s alone stays short of a full
    // cycle.
    animator.Step(0.99f);
    EXPECT_EQ(cycles, 3);
}

TEST_F(AnimatorTest, IdleCycleMustLastAWhile) {
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
        animator.SetIdleCycleSeconds(bad);
        EXPECT_FLOAT_EQ(animator.idleCycleSeconds(), 1.0f) << bad;
    }
}

}  // namespace
