/*
 * Runs the Transform shortcuts on real game objects inside a Runtime, so that the tweens are
 * advanced by the tween stage during runtime.Frame and not by a test helper. Each test starts
 * tweens on box, often a child of parent, lets Seconds run whole frames, and then reads the
 * transform back. Waits are mostly a little longer than the tween, which keeps frame rounding out
 * of the result. The tests also cover time scale, destroyed objects and several tweens sharing one
 * property.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"

using namespace engine;

namespace {

// Compares each component by its absolute difference, so the tolerance does not grow with the size
// of the values.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// A runtime on a manual clock of 1/60 s per frame that plays the tweens in its tween stage.
class TransformTweenTest : public ::testing::Test {
protected:
    TransformTweenTest() : runtime(std::make_unique<ManualClock>()) {
        TweenStage::Install(runtime);
    }

    void Seconds(float seconds) {
        // Time passes in whole frames only, rounded to the nearest: 0.6 s is 36 frames. A wait far
        // below one frame would run none at all.
        int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            runtime.Frame();
        }
    }

    // Members are built in the order they are declared, so the runtime exists before the two
    // objects are created.
    Runtime runtime;
    Transform& parent = GameObject::Create("parent").transform();
    Transform& box = GameObject::Create("box", &parent).transform();
};

}  // namespace

TEST_F(TransformTweenTest, ShortcutsReachTheirTargets) {
    parent.SetLocalPosition({10, 0, 0});
    // Move aims at a world position. With the parent at x = 10 the box ends at local x = -9, which
    // a tween of the local position would miss.
    TransformTween::Move(box, {1, 2, 3}, 0.5f);
    Seconds(0.6f);
    EXPECT_TRUE(Near(box.position(), {1, 2, 3}));

    TransformTween::LocalMove(box, {0, 1, 0}, 0.5f);
    Seconds(0.6f);
    EXPECT_TRUE(Near(box.localPosition(), {0, 1, 0}));

    TransformTween::MoveY(box, 5, 0.5f);
    TransformTween::LocalMoveX(box, -2, 0.5f);  // two axes at once: neither undoes the other
    Seconds(0.6f);
    EXPECT_TRUE(Near(box.localPosition(), {-2, 5, 0}));

    // InBack first swings the scale above its start and only then shrinks it, yet the end must be
    // exactly 0.
    TransformTween::Scale(box, 0.0f, 0.26f).SetEase(Ease::InBack, 1.1f);
    Seconds(0.3f);
    EXPECT_EQ(box.localScale(), Vector3(0.0f));

    // The box has zero scale from here on, so the rotation checks also show that rotation can be
    // tweened and read without a usable scale.
    TransformTween::LocalRotate(box, Vector3(0, 90, 0), 0.5f);
    Seconds(0.6f);
    EXPECT_LT(Quaternions::Angle(box.localRotation(), Quaternions::Euler(0, 90, 0)), 0.01f);

    TransformTween::Rotate(box, Quaternions::Identity, 0.5f);
    Seconds(0.6f);
    EXPECT_LT(Quaternions::Angle(box.rotation(), Quaternions::Identity), 0.01f);
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWayAndFullRotationEveryDegree) {
    // 270 degrees is the same direction as -90, so the short way turns backwards and is at -45
    // after half the time.
    TransformTween::LocalRotate(box, Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_LT(Quaternions::Angle(box.localRotation(), Quaternions::Euler(0, -45, 0)), 0.05f);
    Seconds(0.6f);

    box.SetLocalRotation(Quaternions::Identity);
    // 720 degrees in 2 s is 360 a second: 90 after 0.25 s and 270 after 0.75 s. The short way
    // would not move at all here, because 720 degrees ends in the starting orientation.
    TransformTween::LocalRotate(box, Vector3(0, 720, 0), 2.0f, RotateMode::Full)
        .SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_LT(Quaternions::Angle(box.localRotation(), Quaternions::Euler(0, 90, 0)), 0.05f);
    Seconds(0.5f);
    EXPECT_LT(Quaternions::Angle(box.localRotation(), Quaternions::Euler(0, 270, 0)), 0.05f);
}

TEST_F(TransformTweenTest, LookAtYawOnlyTurnsAboutTheVerticalAxis) {
    box.SetPosition({0, 0, 0});
    // The height of 10 is ignored, leaving the pure x direction. Even with a duration of 0 the
    // turn is checked only after one frame has run.
    TransformTween::LookAt(box, {5, 10, 0}, 0.0f, true);
    Seconds(1.0f / 60.0f);
    EXPECT_TRUE(Near(box.forward(), {1, 0, 0}));

    TransformTween::LookAt(box, {0, 0, -3}, 0.2f);
    Seconds(0.25f);
    EXPECT_TRUE(Near(box.forward(), {0, 0, -1}));
}

TEST_F(TransformTweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    Transform& frozen = GameObject::Create("frozen").transform();
    Time::SetTimeScale(0.0f);
    // The two moves differ only in their clock: at time scale 0 the one on real time arrives while
    // the other does not advance.
    TransformTween::MoveX(box, 1, 0.5f).SetUpdate(TimeKind::Real);
    TransformTween::MoveX(frozen, 1, 0.5f);
    bool called = false;
    // No clock is set for the delayed call, and it still fires while the game is paused.
    Tween::DelayedCall(box.gameObject().Watch(), 0.2f, [&] { called = true; });
    Seconds(0.6f);
    EXPECT_EQ(box.position().x, 1.0f);
    EXPECT_EQ(frozen.position().x, 0.0f);
    EXPECT_TRUE(called);
    // The paused tween was only held, not dropped; once time runs again it completes its full 0.5
    // s.
    Time::SetTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_EQ(frozen.position().x, 1.0f);
}

// After Destroy the object is gone for its watchers at once and freed at the end of the frame;
// a tween or delayed call that still touched it would be a use after free under the sanitizer.
TEST_F(TransformTweenTest, TweensAndCallsOfADestroyedObjectNeverRunAgain) {
    GameObject& doomed = GameObject::Create("doomed");
    Transform* t = &doomed.transform();
    int callbacks = 0;
    TweenHandle move = TransformTween::Move(*t, {0, 0, 10}, 1.0f)
                           .OnUpdate([t] { (void)t->position(); })
                           .OnComplete([&] { ++callbacks; })
                           .OnKill([&] { ++callbacks; });
    // Together the handles cover a plain tween, a shake, a waiting call and a linked sequence,
    // since each reaches the object in its own way.
    TweenHandle shake = TransformTween::ShakePosition(*t, 1.0f, {});
    TweenHandle call = Tween::DelayedCall(doomed.Watch(), 0.5f, [t] {
                           t->SetPosition({1, 1, 1});
                       }).OnKill([&] { ++callbacks; });
    SequenceHandle walk = Tween::Sequence()
                              .Append(TransformTween::LocalMoveX(*t, 1, 0.3f))
                              .AppendCallback([t] { (void)t->position(); })
                              .SetLink(doomed.Watch());
    // Long enough for the move, the shake and the sequence to be under way, while the delayed call
    // at 0.5 s is still waiting.
    Seconds(0.1f);
    GameObject::Destroy(doomed);
    // Longer than every duration above, so anything still alive would have run its callbacks by
    // now. Being destroyed counts neither as completion nor as a kill that is reported.
    Seconds(2.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(walk.IsActive());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TransformTweenTest, PunchesAndShakesReturnTheTransformExactly) {
    box.SetLocalPosition({0.3f, 0.7f, -1.1f});
    box.SetLocalRotation(Quaternions::Euler(5, 10, 15));
    box.SetLocalScale({1.2f, 0.8f, 1.0f});
    const Vector3 position = box.localPosition();
    const Quaternion rotation = box.localRotation();
    const Vector3 scale = box.localScale();
    TransformTween::PunchScale(box, 0.4f, {.punch = Vector3(0.2f), .vibrato = 10});
    TransformTween::PunchRotation(box, 0.5f, {.punch = {0, 0, 20}, .elasticity = 0.5f});
    TransformTween::ShakePosition(box, 0.6f,
                                  {.strength = {0.2f, 0, 0.2f}, .vibrato = 14, .randomness = 90});
    // The shake lasts 0.6 s and is still running here, so the position must differ from the start.
    // After 0.4 s more all three are over and have to match exactly.
    Seconds(0.3f);
    EXPECT_FALSE(Near(box.localPosition(), position, 1e-6f));
    Seconds(0.4f);
    EXPECT_EQ(box.localPosition(), position);
    EXPECT_EQ(box.localRotation(), rotation);
    EXPECT_EQ(box.localScale(), scale);
    // A duration of zero or less starts nothing, and the returned handle is inactive.
    EXPECT_FALSE(TransformTween::ShakeScale(box, 0.0f, {}).IsActive());
    EXPECT_FALSE(TransformTween::PunchPosition(box, -1.0f, {}).IsActive());
    EXPECT_FALSE(TransformTween::ShakeRotation(box, 0.0f, {}).IsActive());
}

TEST_F(TransformTweenTest, BreathingAdditiveScalesReturnAfterWholeCycles) {
    // Both tweens drive the same scale, each adding only its own change, so neither overwrites the
    // other. After 0.9 s x is 1 + 1.2 = 2.2 and y is 1 + 1.4 = 2.4.
    TransformTween::ScaleBy(box, {1.2f, 0, 0}, 0.9f)
        .SetEase(Ease::InCubic)
        .SetLoops(-1, LoopType::Yoyo);
    TransformTween::ScaleBy(box, {0, 1.4f, 0}, 0.9f)
        .SetEase(Ease::OutCubic)
        .SetLoops(-1, LoopType::Yoyo);
    Seconds(0.9f);
    EXPECT_TRUE(Near(box.localScale(), {2.2f, 2.4f, 1.0f}));
    // The yoyo loop takes back exactly what the forward loop added, although the two use different
    // eases, so the scale is 1 again and does not drift.
    Seconds(0.9f);
    EXPECT_TRUE(Near(box.localScale(), {1, 1, 1}));
}
