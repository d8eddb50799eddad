/*
 * Checks shakes and punches, tweens that push a value away from its start and must bring it back
 * bit for bit. One group of tests plays them on a Shakeable or a local value and compares offsets
 * from the start frame by frame; another looks straight at OffsetPath, whose swings are the
 * turning points such a movement passes through. Exact comparison is used wherever a value should
 * be at rest, and a tolerance only while it is moving. Shakes are random, so their tests check
 * bounds, signs and averages, or seed the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/OffsetPath.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class ShakePunchTest : public TweenFixture {};

// Starts from an uneven position and rotation, so that an exact return is not simply a return to
// zero or identity. The accessors capture this, so the object must stay in place while a tween
// uses it.
struct Shakeable {
    Vector3 position{1.25f, -2.5f, 3.75f};
    Quaternion rotation = Quaternions::Euler(10, 20, 30);
    Tween::Getter<Vector3> GetPosition() {
        return [this] { return position; };
    }
    Tween::Setter<Vector3> SetPosition() {
        return [this](const Vector3& v) { position = v; };
    }
    Tween::Getter<Quaternion> GetRotation() {
        return [this] { return rotation; };
    }
    Tween::Setter<Quaternion> SetRotation() {
        return [this](const Quaternion& q) { rotation = q; };
    }
};

// The cases cover axes without strength, a vibrato so low that a single swing remains, both
// randomness modes, snapping, and a shake with no strength at all.
const ShakeSettings ShakeCases[] = {
    {{0.2f, 0.0f, 0.2f}, 14, 90, false, true, ShakeRandomness::Full},
    {{1, 1, 1}, 4, 90, false, true, ShakeRandomness::Full},
    {{0.05f, 0.001f, 0.05f}, 1, 90, true, false, ShakeRandomness::Harmonic},
    {{0, 3, 0}, 10, 0, false, false, ShakeRandomness::Full},
    {{2, 0, 0}, 25, 180, true, true, ShakeRandomness::Harmonic},
    {{0, 0, 0}, 10, 90, false, true, ShakeRandomness::Full},
};

}  // namespace

TEST_F(ShakePunchTest, ShakesEndExactlyAtTheStartAndStayWithinTheirStrength) {
    // OutBack is included because its progress runs past 1 before settling; the offset has to stay
    // within the strength even then.
    const Ease eases[] = {Ease::OutQuad, Ease::OutExpo, Ease::Linear, Ease::OutBack};
    for (const ShakeSettings& settings : ShakeCases) {
        for (Ease ease : eases) {
            SCOPED_TRACE(settings.vibrato);
            SCOPED_TRACE(static_cast<int>(ease));
            Shakeable target;
            const Vector3 start = target.position;
            const Quaternion startRotation = target.rotation;
            TweenHandle position =
                Tween::Shake(target.GetPosition(), target.SetPosition(), 0.6f, settings)
                    .SetEase(ease);
            TweenHandle rotation =
                Tween::ShakeRotation(target.GetRotation(), target.SetRotation(), 0.6f, settings)
                    .SetEase(ease);
            float moved = 0.0f;
            // Forty frames of 1/60 s are about 0.67 s, enough to finish a tween of 0.6 s.
            for (int frame = 0; frame < 40; ++frame) {
                Frame(1.0f / 60.0f);
                Vector3 offset = target.position - start;
                moved = std::max(moved, glm::length(offset));
                for (int axis = 0; axis < 3; ++axis) {
                    // Snapping rounds the shaken value, which may cross half a unit more.
                    float bound = settings.strength[axis] + (settings.snapping ? 0.5f : 1e-4f);
                    EXPECT_LE(std::fabs(offset[axis]), bound) << "axis " << axis;
                    // An axis without strength must not move even by a rounding error. Snapping is
                    // left out because it rounds the value itself, so 1.25 would shift even with
                    // no shake on that axis.
                    if (settings.strength[axis] == 0.0f && !settings.snapping) {
                        EXPECT_EQ(offset[axis], 0.0f);
                    }
                }
            }
            EXPECT_FALSE(position.IsActive());
            EXPECT_FALSE(rotation.IsActive());
            // Compared exactly: a small error left behind by each shake would add up when shakes
            // are repeated on the same object.
            EXPECT_EQ(target.position, start);
            EXPECT_EQ(target.rotation, startRotation);
            // Guards against a shake that passes the bounds by never moving. It cannot be asked of
            // zero strength, nor of snapped values, where rounding decides what is seen.
            bool still = settings.strength == Vector3(0.0f) || settings.snapping;
            if (!still) {
                EXPECT_GT(moved, 0.0f);
            }
        }
    }
}

TEST_F(ShakePunchTest, PunchesPushFirstSwingBackByTheirElasticityAndSettle) {
    // The last two lie outside 0 to 1 and must act like 1 and 0, which is what the clamped value
    // below expects.
    const float elasticities[] = {0.0f, 0.5f, 1.0f, 2.0f, -1.0f};
    for (float elasticity : elasticities) {
        SCOPED_TRACE(elasticity);
        const float clamped = std::clamp(elasticity, 0.0f, 1.0f);
        Shakeable target;
        const Vector3 start = target.position;
        // Five swings in a second: turning points every sixth of it.
        TweenHandle h = Tween::Punch(target.GetPosition(), target.SetPosition(), 1.0f,
                                     {.punch = {0, 0, 2}, .vibrato = 5, .elasticity = elasticity})
                            .SetEase(Ease::Linear);
        // Five swings and the way home make six equal stretches, and the first ends at the full
        // punch of 2.
        h.Goto(1.0f / 6.0f);
        EXPECT_NEAR(target.position.z - start.z, 2.0f, 1e-4f);
        // Backward swings are scaled by the elasticity, and each swing is a fifth weaker than the
        // one before. With elasticity 0.5 the second turning point is -0.5 * 2 * 0.8 = -0.8.
        h.Goto(2.0f / 6.0f);
        EXPECT_NEAR(target.position.z - start.z, -clamped * 2.0f * 0.8f, 1e-4f);
        // The third swing goes forward again, so elasticity plays no part: 2 * 0.6 = 1.2.
        h.Goto(3.0f / 6.0f);
        EXPECT_NEAR(target.position.z - start.z, 2.0f * 0.6f, 1e-4f);
        // Rewinds, so that the frames below play the whole second from the start.
        h.Goto(0.0f);
        float furthestBack = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            Frame(0.01f);
            furthestBack = std::min(furthestBack, target.position.z - start.z);
            EXPECT_EQ(target.position.x, start.x);
            EXPECT_EQ(target.position.y, start.y);
        }
        Frame(0.01f);  // a hundred float steps of 0.01 fall just short of a second
        // The second turning point is the furthest back the punch may go, as the fourth is weaker
        // still. The small margin allows for rounding.
        EXPECT_GE(furthestBack, -clamped * 2.0f * 0.8f - 1e-4f);
        if (clamped == 0.0f) {
            EXPECT_EQ(furthestBack, 0.0f);  // never swings behind the start
        }
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(target.position, start);
    }
}

TEST_F(ShakePunchTest, RotationAndScalePunchesReturnExactly) {
    Shakeable target;
    const Quaternion start = target.rotation;
    Vector3 scale{1, 1, 1};
    Tween::PunchRotation(target.GetRotation(), target.SetRotation(), 0.5f,
                         {.punch = {0, 0, 30}, .vibrato = 10, .elasticity = 1});
    Tween::Punch([&] { return scale; }, [&](const Vector3& v) { scale = v; }, 0.5f,
                 {.punch = Vector3(0.3f), .vibrato = 10, .elasticity = 0.7f});
    Frame(0.05f);
    // Shortly after the start both values must have left their rest, otherwise the exact return
    // below would prove nothing.
    EXPECT_GT(Quaternions::Angle(target.rotation, start), 1.0f);
    EXPECT_GT(scale.x, 1.0f);
    // Twenty more frames make a full second, twice the duration, so both punches are over.
    Frames(20, 0.05f);
    EXPECT_EQ(target.rotation, start);
    EXPECT_EQ(scale, Vector3(1, 1, 1));
}

TEST_F(ShakePunchTest, ZeroOrNegativeDurationMakesNoTween) {
    Shakeable target;
    // NaN and infinity are refused like zero and negative lengths: the handle comes back inactive
    // and no tween is registered.
    const float durations[] = {0.0f, -1.0f, std::nanf(""), INFINITY};
    for (float duration : durations) {
        SCOPED_TRACE(duration);
        EXPECT_FALSE(
            Tween::Shake(target.GetPosition(), target.SetPosition(), duration, {}).IsActive());
        EXPECT_FALSE(Tween::ShakeRotation(target.GetRotation(), target.SetRotation(), duration, {})
                         .IsActive());
        EXPECT_FALSE(
            Tween::Punch(target.GetPosition(), target.SetPosition(), duration, {}).IsActive());
        EXPECT_FALSE(Tween::PunchRotation(target.GetRotation(), target.SetRotation(), duration, {})
                         .IsActive());
    }
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(ShakePunchTest, EndlessRestartingShakeIsAtRestBetweenCyclesAndWhenCompleted) {
    Shakeable target;
    const Vector3 start = target.position;
    int cycles = 0;
    TweenHandle sway = Tween::Shake(target.GetPosition(), target.SetPosition(), 0.5f,
                                    {.strength = {0.05f, 0.001f, 0.05f},
                                     .vibrato = 1,
                                     .randomnessMode = ShakeRandomness::Harmonic})
                           .SetEase(Ease::Linear)
                           .SetLoops(-1)
                           .OnStepComplete([&] {
                               // Runs inside the step callback, so the resting value must already
                               // have been written when a cycle reports its end, not one frame
                               // later.
                               ++cycles;
                               EXPECT_EQ(target.position, start);
                           });
    // 25 frames of 0.1 s are 2.5 s, which is five cycles of 0.5 s.
    Frames(25, 0.1f);
    EXPECT_EQ(cycles, 5);
    // An endless shake has no last cycle to jump to; completing it has to leave the object at rest
    // all the same.
    sway.Complete();
    EXPECT_EQ(target.position, start);
}

TEST_F(ShakePunchTest, APathOnLentMemoryIgnoresWhatWasInIt) {
    const PunchSettings settings{.punch = {0, 2, 0}, .vibrato = 5};
    const std::vector<Vector3> fresh = OffsetPath::Punch(1.0f, settings).Swings();
    // Five swings are needed, so the lent vector is once empty, once too short and once too long.
    // Old entries of 9 must neither show through nor change the number of swings.
    for (std::size_t leftOver : {0u, 3u, 40u}) {
        std::vector<Vector3> lent(leftOver, Vector3{9.0f});
        EXPECT_EQ(OffsetPath::Punch(1.0f, settings, std::move(lent)).Swings(), fresh) << leftOver;
    }
    std::vector<Vector3> lent(40, Vector3{9.0f});
    // Without strength there is nothing to compute, but the four swings must still be written as
    // zeros or the old nines would remain.
    OffsetPath still = OffsetPath::Shake(1.0f, {.strength = {0, 0, 0}, .vibrato = 4}, lent);
    EXPECT_EQ(still.Swings(), std::vector<Vector3>(4, Vector3{0.0f}));
}

TEST_F(ShakePunchTest, ShakeSwingsAlternateAndFadeOut) {
    // With randomness 0 the swings stay on the z axis, so the sign of z alone tells the direction.
    OffsetPath path = OffsetPath::Shake(
        1.0f, {.strength = {0, 0, 1}, .vibrato = 6, .randomness = 0, .fadeOut = true});
    ASSERT_EQ(path.Swings().size(), 6u);
    for (std::size_t i = 1; i < path.Swings().size(); ++i) {
        float previous = path.Swings()[i - 1].z;
        float current = path.Swings()[i].z;
        // A negative product means that neighbouring swings lie on opposite sides of the start.
        EXPECT_LT(previous * current, 0.0f);  // back and forth along the one axis
        EXPECT_LT(std::fabs(current), std::fabs(previous));
    }
    // The swings are only the turning points between; the path itself begins and ends at zero.
    EXPECT_EQ(path.Sample(0.0f), Vector3(0.0f));
    EXPECT_EQ(path.Sample(1.0f), Vector3(0.0f));

    // Full randomness turns each swing off the line; harmonic keeps it close to a reversal.
    auto meanTurn = [](ShakeRandomness mode) {
        // Four seconds at vibrato 10 give 40 swings and 39 angles to average, enough to even out
        // single random turns. Without fading, no swing shrinks towards a length that could not be
        // normalized.
        OffsetPath p = OffsetPath::Shake(4.0f, {.strength = {1, 0, 1},
                                                .vibrato = 10,
                                                .randomness = 90,
                                                .fadeOut = false,
                                                .randomnessMode = mode});
        float sum = 0.0f;
        for (std::size_t i = 1; i < p.Swings().size(); ++i) {
            // Compares each swing with the reverse of the one before: 0 degrees is a straight
            // swing back, larger angles a turn off the line.
            float cosine =
                glm::dot(glm::normalize(p.Swings()[i]), -glm::normalize(p.Swings()[i - 1]));
            // Rounding can push the dot product of two unit vectors slightly past 1, where acos
            // returns NaN and would spoil the whole sum.
            sum += glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
        }
        return sum / static_cast<float>(p.Swings().size() - 1);
    };
    EXPECT_GT(meanTurn(ShakeRandomness::Full), 20.0f);
    EXPECT_LT(meanTurn(ShakeRandomness::Harmonic), 5.0f);
}

TEST_F(ShakePunchTest, VibratoIsSwingsPerSecondAndTheSeedRepeatsAShake) {
    // The count is vibrato times duration as a whole number, but at least one: 14 * 0.6 = 8.4
    // gives 8, 3 * 2 gives 6, and 3 * 0.01 = 0.03 still gives 1.
    EXPECT_EQ(OffsetPath::Shake(0.6f, {.vibrato = 14}).Swings().size(), 8u);
    EXPECT_EQ(OffsetPath::Punch(2.0f, {.vibrato = 3}).Swings().size(), 6u);
    EXPECT_EQ(OffsetPath::Punch(0.01f, {.vibrato = 3}).Swings().size(), 1u);
    Random::Seed(42);
    std::vector<Vector3> first = OffsetPath::Shake(1.0f, {}).Swings();
    // Seeded again because the first shake has used up numbers; without it the second would
    // continue the series and differ.
    Random::Seed(42);
    EXPECT_EQ(OffsetPath::Shake(1.0f, {}).Swings(), first);
}
