/*
 * Runs the looping attention effects frame by frame and compares the resulting transforms with
 * worked-out values. Breathing scales a rectangle, wiggling rotates one, and swaying or punching
 * moves a scene object. They share a pattern: a start call begins a tween, the tween writes to the
 * transform each frame, and a stop call ends it and puts a resting pose back. The tests also
 * destroy the script or its target in mid-motion, since a tween left running would go on writing.
 */
#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"
#include "game/ui/behaviours/BreatheScript.h"
#include "game/ui/behaviours/WaterSwayScript.h"
#include "game/ui/behaviours/WiggleScript.h"

namespace {

constexpr int LegFrames = 36;  // half of the 1.2 s breath
const engine::Vector3 One{1.0f, 1.0f, 1.0f};

// The two animated axes get a small tolerance, while z must stay at one because the breath leaves
// it alone.
void ExpectScale(const engine::UIElement& rect, float x, float y, const char* when) {
    EXPECT_NEAR(rect.localScale().x, x, 1e-4f) << when;
    EXPECT_NEAR(rect.localScale().y, y, 1e-4f) << when;
    EXPECT_FLOAT_EQ(rect.localScale().z, 1.0f) << when;
}

class HighlightTweensTest : public UiSceneFixture {
protected:
    engine::UIElement& Rect(const char* name) { return canvas->root().CreateChild(name); }
};

}  // namespace

TEST_F(HighlightTweensTest, ABreathSwellsAndSettlesEachAxisOnItsOwnCurveWithoutEnd) {
    engine::UIElement& rect = Rect("Badge");
    rect.SetLocalScale({3.0f, 3.0f, 3.0f});
    BreatheScript& breathe =
        engine::GameObject::Create("Breathe").AddComponent<BreatheScript>(rect);
    // Starting discards the scale of 3 set above, so the breath grows from one and not from
    // whatever scale the rectangle had.
    breathe.StartTween();
    EXPECT_EQ(rect.localScale(), One);
    EXPECT_TRUE(breathe.IsBreathing());

    // These are amounts added to a scale of one, so the peak of the breath is 1.99 by 1.005 more
    // than one, that is 2.005, on y.
    const float x = 0.99f;
    const float y = 1.005f;
    struct Sample {
        int frame;
        float xProgress;
        float yProgress;
    };
    // Halfway through a leg the cubic curves give 0.125 and 0.875, so at frame 18 x is about 1.124
    // while y is already about 1.879. Swapped curves would show up here.
    const float halfIn = engine::EvaluateEase(engine::Ease::InCubic, 0.5f);
    const float halfOut = engine::EvaluateEase(engine::Ease::OutCubic, 0.5f);
    // Frames are counted from the start. Frame 54 must equal frame 18 because the return leg
    // retraces the curve; easing in afresh would leave x at 0.875 of its growth. Frame 738 lies
    // halfway through an outward leg after ten full breaths, which shows that the loop neither
    // ends nor drifts.
    const Sample samples[] = {
        {LegFrames / 2, halfIn, halfOut},
        {LegFrames, 1.0f, 1.0f},
        {LegFrames + LegFrames / 2, halfIn, halfOut},  // coming back the same way
        {2 * LegFrames, 0.0f, 0.0f},
        {20 * LegFrames + LegFrames / 2, halfIn, halfOut},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        RunFrames(s.frame - frame);
        frame = s.frame;
        ExpectScale(rect, 1.0f + x * s.xProgress, 1.0f + y * s.yProgress,
                    std::to_string(s.frame).c_str());
    }

    // The breath is stopped halfway through a leg, so a scale of one has to come from the reset.
    // The frames after it show that no tween overwrites it.
    breathe.StopTween();
    EXPECT_EQ(rect.localScale(), One);
    EXPECT_FALSE(breathe.IsBreathing());
    RunFrames(LegFrames / 3);
    EXPECT_EQ(rect.localScale(), One);
}

TEST_F(HighlightTweensTest, StoppingABreathThatNeverStartedOnlyResetsTheScale) {
    engine::UIElement& rect = Rect("Idle");
    rect.SetLocalScale({2.0f, 0.5f, 1.0f});
    BreatheScript& breathe =
        engine::GameObject::Create("Breathe").AddComponent<BreatheScript>(rect);
    breathe.StopTween();
    EXPECT_EQ(rect.localScale(), One);
    RunFrames(5);
    EXPECT_EQ(rect.localScale(), One);

    // With no rectangle given, starting must leave nothing running and stopping must be harmless.
    BreatheScript& loose = engine::GameObject::Create("Loose").AddComponent<BreatheScript>();
    loose.StartTween();
    EXPECT_FALSE(loose.IsBreathing());
    loose.StopTween();
}

TEST_F(HighlightTweensTest, ABreathEndsWithItsScriptOrItsRectangle) {
    engine::UIElement& rect = Rect("Badge");
    BreatheScript& breathe =
        engine::GameObject::Create("Breathe").AddComponent<BreatheScript>(rect);
    breathe.StartTween();
    RunFrames(10);
    // Destroying the script in mid-swell must reset the scale too, although nobody calls
    // StopTween.
    engine::GameObject::Destroy(breathe.gameObject());
    RunFrames(1);
    EXPECT_EQ(rect.localScale(), One);
    RunFrames(10);
    EXPECT_EQ(rect.localScale(), One);

    BreatheScript& other = engine::GameObject::Create("Other").AddComponent<BreatheScript>(rect);
    other.StartTween();
    RunFrames(3);
    // Here the target goes first: the running tween, and then the stop call, must both cope with a
    // rectangle that no longer exists.
    rect.Destroy();
    RunFrames(3);
    other.StopTween();
}

TEST_F(HighlightTweensTest, AWiggleShakesUntilStoppedThenRestoresTheRotationOfCreation) {
    engine::UIElement& rect = Rect("Arrow");
    const engine::Quaternion tilted = engine::Quaternions::Euler(0.0f, 0.0f, 15.0f);
    // The tilt is set before the script is added, because the script takes its default rotation at
    // creation.
    rect.SetLocalRotation(tilted);
    WiggleScript& wiggle = engine::GameObject::Create("Wiggle").AddComponent<WiggleScript>(rect);
    WiggleScript::Settings settings;
    settings.duration = 0.5f;
    settings.strength = {0.0f, 0.0f, 20.0f};
    wiggle.SetSettings(settings);
    rect.SetLocalRotation(engine::Quaternions::Identity);  // later turns are not the default
    EXPECT_EQ(wiggle.GetDefaultRotation(), tilted);

    wiggle.StartTween();
    wiggle.StartTween();  // a second start replaces the first
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 1u);
    float largest = 0.0f;
    // These 300 frames are five seconds, ten times the set duration, so the shake has to keep
    // repeating.
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        largest = std::max(largest, engine::Quaternions::Angle(rect.localRotation(),
                                                               engine::Quaternions::Identity));
        const engine::Vector3 euler = engine::Quaternions::ToEuler(rect.localRotation());
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    }
    // The shake swings around the rotation at its start, identity, and not around the 15 degree
    // default, which could take it well past 20. The upper bound is the strength plus half a
    // degree of slack.
    EXPECT_GT(largest, 1.0f);
    EXPECT_LE(largest, 20.5f);
    EXPECT_TRUE(wiggle.IsWiggling());

    wiggle.StopTween();
    EXPECT_FALSE(wiggle.IsWiggling());
    EXPECT_LT(engine::Quaternions::Angle(rect.localRotation(), tilted), 1e-3f);
    RunFrames(10);
    EXPECT_LT(engine::Quaternions::Angle(rect.localRotation(), tilted), 1e-3f);

    // Unlike a breath, which resets its scale on any stop, a wiggle restores its rotation only if
    // one was running.
    rect.SetLocalRotation(engine::Quaternions::Identity);
    wiggle.StopTween();  // nothing runs: the rotation stays
    EXPECT_EQ(rect.localRotation(), engine::Quaternions::Identity);
}

TEST_F(HighlightTweensTest, AWiggleWithoutARectangleDoesNothing) {
    WiggleScript& wiggle = engine::GameObject::Create("Wiggle").AddComponent<WiggleScript>();
    wiggle.StartTween();
    EXPECT_FALSE(wiggle.IsWiggling());
    wiggle.StopTween();
}

namespace {

class WaterSwayTest : public UiSceneFixture {
protected:
    // The object stays inactive until both groups of settings are in place. Enabling is what
    // starts the sway, so activating it earlier would act on settings not yet given.
    WaterSwayScript& MakeFloater(bool startOnEnable) {
        engine::GameObject& object = engine::GameObject::Create("Boat");
        object.SetActive(false);
        object.transform().SetLocalPosition(home);
        object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        WaterSwayScript& sway = object.AddComponent<WaterSwayScript>();
        WaterSwayScript::SwaySettings settings;
        settings.startOnEnable = startOnEnable;
        settings.duration = 1.0f;
        settings.strength = {0.5f, 0.0f, 0.5f};
        settings.vibrato = 4.0f;
        sway.SetSway(settings);
        WaterSwayScript::PunchSettings punch;
        punch.duration = 0.5f;
        punch.vector = {0.0f, 1.0f, 0.0f};
        punch.vibrato = 4.0f;
        sway.SetPunch(punch);
        object.SetActive(true);
        return sway;
    }

    // Distance from the resting place, whatever the direction.
    float Away(const WaterSwayScript& sway) const {
        return glm::length(sway.transform().localPosition() - home);
    }

    const engine::Vector3 home{3.0f, 0.0f, -2.0f};
};

}  // namespace

TEST_F(WaterSwayTest, ASwayStartsWhenEnabledIfAskedAndStoppingPutsTheObjectBack) {
    for (bool startOnEnable : {true, false}) {
        WaterSwayScript& sway = MakeFloater(startOnEnable);
        EXPECT_EQ(sway.IsSwaying(), startOnEnable);
        // In the first round the sway already runs, so this also covers a second start; it must
        // not change the place the object returns to.
        sway.StartSwayTween();
        float largest = 0.0f;
        for (int frame = 0; frame < 150; ++frame) {
            RunFrames(1);
            largest = std::max(largest, Away(sway));
            EXPECT_FLOAT_EQ(sway.transform().localPosition().y, home.y);
        }
        EXPECT_GT(largest, 0.05f);
        // With 0.5 on both x and z the offset can reach about 0.71, the diagonal, so a limit of
        // 0.5 would be too tight.
        EXPECT_LE(largest, 0.75f);
        EXPECT_TRUE(sway.IsSwaying());

        // The sway moves only the position, so the rotation is disturbed by hand to show that
        // stopping restores it as well.
        sway.transform().SetLocalRotation(engine::Quaternions::Euler(0.0f, 40.0f, 0.0f));
        sway.StopTween();
        EXPECT_FALSE(sway.IsSwaying());
        EXPECT_EQ(sway.transform().localPosition(), home);
        EXPECT_EQ(sway.transform().localRotation(), engine::Quaternions::Identity);
        EXPECT_EQ(sway.transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
        RunFrames(5);
        EXPECT_EQ(sway.transform().localPosition(), home);
        engine::GameObject::Destroy(sway.gameObject());
        RunFrames(1);
    }
}

TEST_F(WaterSwayTest, APunchEndsByRestartingTheSwayWhenItStartsOnEnable) {
    struct Case {
        bool startOnEnable;
        bool swayingAfter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        WaterSwayScript& sway = MakeFloater(c.startOnEnable);
        sway.StartSwayTween();
        sway.StartPunchTween();
        EXPECT_TRUE(sway.IsPunching());
        float highest = home.y;
        // The sway has no strength on y, so any rise comes from the punch.
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames(1);
            highest = std::max(highest, sway.transform().localPosition().y);
        }
        EXPECT_GT(highest, home.y + 0.5f);
        sway.StartPunchTween();  // completes the running punch first
        // A punch of 0.5 s takes 30 frames, counted from the second start: it still runs after 29
        // and is over one frame later. The first punch alone would have ended after 20.
        RunFrames(29);
        EXPECT_TRUE(sway.IsPunching());
        RunFrames(1);
        EXPECT_FALSE(sway.IsPunching());
        // What counts is the start-on-enable setting, not whether a sway was running before: the
        // second case was swaying too and stays still afterwards.
        EXPECT_EQ(sway.IsSwaying(), c.swayingAfter);
        EXPECT_EQ(sway.transform().localPosition(), home);
        engine::GameObject::Destroy(sway.gameObject());
        RunFrames(1);
    }
}

TEST_F(WaterSwayTest, DestroyingTheObjectMidPunchEndsEverythingQuietly) {
    WaterSwayScript& sway = MakeFloater(true);
    sway.StartPunchTween();
    RunFrames(5);
    engine::GameObject::Destroy(sway.gameObject());
    // Sixty frames outlast the 25 that the punch had left, so a sway restarted by its ending would
    // be counted here.
    RunFrames(60);
    EXPECT_EQ(engine::TweenManager::Current().ActiveCount(), 0u);
}
