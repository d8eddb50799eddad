/*
 * Pins down EvaluateEase, which maps a time and an ease to a progress value, with two extra
 * numbers that act as overshoot, amplitude or flash count, and as period. Fixed values and exact
 * ends come first, then properties that hold across whole families: mirroring, symmetry, overshoot
 * depth, wobble and flashing. One test compares EaseShape, the inline form, with EvaluateEase bit
 * for bit in effect, so a change to either formula must be made in both.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/EaseShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Ease;
using engine::EvaluateEase;

namespace {

// The flash eases are absent because they need not end at 1: with an even count they return to 0.
// A new ease has to be added here by hand to be covered.
const std::vector<Ease> StandardEases = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,     Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce};

}  // namespace

// The comparisons are exact because a tween must land on its target, not near it. NaN fails every
// ordered comparison, so a plain clamp could let it through; it has to give 0.
TEST(Ease, EveryStandardEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : StandardEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Time outside [0, 1] is clamped, not extrapolated.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float overshoot;
        float expected;
    };
    const float d = engine::DefaultOvershoot;
    // The values follow from the usual formulas. OutBack at 0.5 with overshoot 1.1 has u = -0.5,
    // so 1 + u * u * (2.1 * u + 1.1) = 1 + 0.25 * 0.05 = 1.0125. InCirc at 0.6 is 1 - sqrt(1 -
    // 0.36) = 0.2. OutBounce at 0.5 is 0.765625, and InBounce there is 1 minus that.
    const Case cases[] = {
        {Ease::OutQuad, 0.5f, d, 0.75f},  // the default tween ease
        {Ease::InQuad, 0.5f, d, 0.25f},
        {Ease::InOutQuad, 0.25f, d, 0.125f},
        {Ease::InCubic, 0.5f, d, 0.125f},
        {Ease::OutCubic, 0.5f, d, 0.875f},
        {Ease::OutQuart, 0.5f, d, 0.9375f},
        {Ease::InOutQuint, 0.25f, d, 0.015625f},
        {Ease::InSine, 1.0f / 3.0f, d, 1.0f - std::cos(static_cast<float>(M_PI) / 6.0f)},
        {Ease::OutSine, 1.0f / 3.0f, d, 0.5f},
        {Ease::InOutSine, 0.25f, d, 0.5f * (1.0f - std::sqrt(0.5f))},
        {Ease::InExpo, 0.5f, d, 0.03125f},
        {Ease::OutExpo, 0.5f, d, 0.96875f},
        {Ease::OutCirc, 0.5f, d, std::sqrt(0.75f)},
        {Ease::InCirc, 0.6f, d, 0.2f},
        {Ease::OutBounce, 0.5f, d, 0.765625f},
        {Ease::InBounce, 0.5f, d, 0.234375f},
        {Ease::InBack, 0.5f, 1.70158f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.1f, 1.0125f},
        {Ease::OutBack, 0.8f, 1.1f, 1.0272f},
        {Ease::OutBack, 0.5f, 1.4f, 1.05f},
        {Ease::OutBack, 0.8f, 1.4f, 1.0368f},
        {Ease::InBack, 0.5f, 1.0f, -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.overshoot), c.expected, 1e-5f);
    }
}

// The frame's inline ease must give exactly what the table gives, for every ease, at the ends,
// outside them and across the inside.
TEST(Ease, InlineFormAgreesExactlyWithTheTable) {
    const float outside[] = {-0.5f, 0.0f, 1.0f, 1.5f, std::nanf("")};
    // The shape keeps the amplitude and period that the calls to EvaluateEase below pass each
    // time; the two pairs must stay equal.
    const engine::EaseShape shape{1.5f, 0.3f};
    // The loop relies on the enum running without gaps from 0 to InOutFlash. An ease placed after
    // InOutFlash would not be compared.
    for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
        const Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(e);
        for (float t : outside) {
            const float table = EvaluateEase(ease, t, 1.5f, 0.3f);
            const float inlined = shape.Evaluate(ease, t);
            // NaN is unequal to itself, so two NaN results need their own test to count as
            // agreement.
            EXPECT_TRUE(table == inlined || (std::isnan(table) && std::isnan(inlined))) << t;
        }
        for (int i = 1; i < 4096; ++i) {
            // Multiples of 1/4096 are exact in binary; the small shift, at most 6e-7, adds times
            // with less even bits. The largest time still stays below 1.
            const float t = static_cast<float>(i) / 4096.0f + 1e-7f * static_cast<float>(i % 7);
            ASSERT_EQ(shape.Evaluate(ease, t), EvaluateEase(ease, t, 1.5f, 0.3f)) << t;
        }
    }
}

// With overshoot s the lowest point of InBack is -4 * s^3 / (27 * (s + 1)^2), which is -0.1 for s
// = 1.70158. OutBack mirrors it and peaks at 1.1. Samples 1e-4 apart come close enough to both
// extremes for the tolerance.
TEST(Ease, DefaultBackOvershootDipsTenPercent) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 10000; ++i) {
        float t = i / 10000.0f;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 2e-4f);
    EXPECT_NEAR(highest, 1.1f, 2e-4f);
}

TEST(Ease, OutIsInMirroredAndInOutIsPointSymmetric) {
    struct Family {
        Ease in;
        Ease out;
        Ease inOut;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (int i = 1; i < 20; ++i) {
            float t = i / 20.0f;
            // For InQuad and OutQuad at t = 0.25: the in form at 0.75 is 0.5625, and the out form
            // at 0.25 is 0.4375, which is 1 - 0.5625.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 2e-5f);
            // For InOutQuad at t = 0.25 the two values are 0.125 and 0.875, whose sum is 1.
            EXPECT_NEAR(EvaluateEase(f.inOut, t) + EvaluateEase(f.inOut, 1.0f - t), 1.0f, 2e-5f);
        }
        EXPECT_NEAR(EvaluateEase(f.inOut, 0.5f), 0.5f, 2e-5f);
    }
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheWobble) {
    // Counts how often the curve passes its target by watching the sign of value - 1. Both ends
    // are left out: at t = 1 the difference is exactly 0 and would count as below.
    auto crossings = [](float amplitude, float period) {
        int count = 0;
        float previous = EvaluateEase(Ease::OutElastic, 0.001f, amplitude, period) - 1.0f;
        for (int i = 2; i < 1000; ++i) {
            float value = EvaluateEase(Ease::OutElastic, i / 1000.0f, amplitude, period) - 1.0f;
            if ((value > 0.0f) != (previous > 0.0f)) {
                ++count;
            }
            previous = value;
        }
        return count;
    };
    // The curve ends at 1, so the peak is never less than 1, and only a result above 1 proves an
    // overshoot.
    auto peak = [](float amplitude) {
        float highest = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            highest = std::max(highest, EvaluateEase(Ease::OutElastic, i / 1000.0f, amplitude, 0));
        }
        return highest;
    };
    // Period 0 picks the usual 0.3: about 1 / 0.3 * 2 crossings of the target.
    EXPECT_EQ(crossings(1.0f, 0.0f), crossings(1.0f, 0.3f));
    EXPECT_GT(crossings(1.0f, 0.1f), crossings(1.0f, 0.3f));
    EXPECT_GT(peak(1.0f), 1.0f);
    EXPECT_GT(peak(2.0f), peak(1.0f));
    // An amplitude below 1 could never reach the target, so it counts as 1.
    EXPECT_FLOAT_EQ(peak(0.5f), peak(1.0f));
    float lowest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        lowest = std::min(lowest, EvaluateEase(Ease::InElastic, i / 1000.0f, 1.0f, 0.0f));
    }
    EXPECT_LT(lowest, 0.0f);
}

// Time multiplied by the rounded count gives the step; the first step goes forward, the next back,
// and so on. With count 3 at t = 0.5 that is 1.5, halfway through the backward step, hence 0.5.
TEST(Ease, FlashStepsForwardAndBackByCountAndPeriod) {
    struct Case {
        Ease ease;
        float count;
        float period;
        float t;
        float expected;
    };
    // In the rows with a positive period, the distance from the final value shrinks by (1 - t) to
    // the power of the period: count 2, period 2 at 0.5 gives 1 * 0.25. In the rows with period -1
    // the plain value is multiplied by t: at 5/6 it is 0.5 * 5/6.
    const Case cases[] = {
        {Ease::Flash, 3, 0, 1.0f / 6.0f, 0.5f},
        {Ease::Flash, 3, 0, 1.0f / 3.0f, 1.0f},
        {Ease::Flash, 3, 0, 0.5f, 0.5f},
        {Ease::Flash, 3, 0, 2.0f / 3.0f, 0.0f},
        {Ease::Flash, 3, 0, 1.0f, 1.0f},  // odd count: ends on the target
        {Ease::Flash, 2, 0, 0.5f, 1.0f},
        {Ease::Flash, 2, 0, 1.0f, 0.0f},  // even count: ends back at the start
        {Ease::Flash, 4, 0, 0.25f, 1.0f},
        {Ease::Flash, 4, 0, 1.0f, 0.0f},
        {Ease::Flash, 1, 0, 0.3f, 0.3f},
        {Ease::Flash, 0, 0, 0.3f, 0.3f},     // fewer than one step counts as one
        {Ease::Flash, 2.6f, 0, 1.0f, 1.0f},  // the count is rounded
        {Ease::Flash, engine::DefaultOvershoot, 0, 1.0f, 0.0f},
        // A positive period fades the flashing into the final value.
        {Ease::Flash, 3, 1, 1.0f / 6.0f, 1.0f - 0.5f * 5.0f / 6.0f},
        {Ease::Flash, 3, 1, 2.0f / 3.0f, 2.0f / 3.0f},
        {Ease::Flash, 3, 1, 1.0f, 1.0f},
        {Ease::Flash, 2, 2, 0.5f, 0.25f},
        {Ease::Flash, 2, 2, 1.0f, 0.0f},
        // A negative one makes the flashes grow from faint to full.
        {Ease::Flash, 3, -1, 1.0f / 3.0f, 1.0f / 3.0f},
        {Ease::Flash, 3, -1, 5.0f / 6.0f, 0.5f * 5.0f / 6.0f},
        {Ease::Flash, 3, -1, 1.0f, 1.0f},
        // The in/out variants ease within each step.
        {Ease::InFlash, 2, 0, 0.25f, 0.25f},
        {Ease::InFlash, 2, 0, 0.75f, 0.75f},
        {Ease::OutFlash, 2, 0, 0.25f, 0.75f},
        {Ease::InOutFlash, 2, 0, 0.125f, 0.125f},
        {Ease::InOutFlash, 2, 0, 0.25f, 1.0f / 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SCOPED_TRACE(c.count);
        SCOPED_TRACE(c.period);
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.count, c.period), c.expected, 1e-5f);
        // Whatever the count and period, a flash must start at exactly 0, or the tween would jump
        // on its first frame.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f, c.count, c.period), 0.0f);
    }
}

// A flash is a step away and a step back; with a weighting period the two steps of one flash
// share its extreme, so swings shrink (or grow) from flash to flash.
TEST(Ease, FlashIsContinuousStaysInRangeAndPeriodFadesOrGrowsTheSteps) {
    const Ease flashes[] = {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash};
    const float periods[] = {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 3.0f};
    // 6000 samples over 5 steps put 1200 in each.
    constexpr int samples = 6000;
    constexpr int count = 5;
    for (Ease ease : flashes) {
        for (float period : periods) {
            SCOPED_TRACE(static_cast<int>(ease));
            SCOPED_TRACE(period);
            std::vector<float> swing(count, 0.0f);
            // Both starting values lie outside [0, 1], so the first sample of a step replaces
            // them.
            std::vector<float> low(count, 2.0f), high(count, -1.0f);
            float previous = 0.0f;
            for (int i = 0; i <= samples; ++i) {
                float t = static_cast<float>(i) / samples;
                float value = EvaluateEase(ease, t, count, period);
                ASSERT_GE(value, 0.0f);
                ASSERT_LE(value, 1.0f);
                // No jumps: the steepest step changes by 2 * count * 2 per unit time.
                ASSERT_LE(std::fabs(value - previous), 4.0f * count / samples + 1e-5f);
                previous = value;
                // At t = 1 the product is 5, one past the last step, so it is held at 4. A sample
                // on a boundary belongs to the later step; without a period the earlier one then
                // misses its extreme by at most about 2/1200, which the tolerance of 2e-3 allows.
                int step = std::min(count - 1, static_cast<int>(t * count));
                low[step] = std::min(low[step], value);
                high[step] = std::max(high[step], value);
            }
            for (int s = 0; s < count; ++s) {
                swing[s] = high[s] - low[s];
            }
            for (int s = 1; s < count; ++s) {
                SCOPED_TRACE(s);
                if (period > 0.0f) {
                    // Neighbouring steps may swing equally when they belong to the same flash, so
                    // this allows equality. Steps two apart belong to different flashes, and there
                    // the swing must truly shrink; the negative periods below mirror this.
                    EXPECT_LE(swing[s], swing[s - 1] + 2e-3f);
                    if (s >= 2) {
                        EXPECT_LT(swing[s], swing[s - 2]);
                    }
                } else if (period < 0.0f) {
                    EXPECT_GE(swing[s], swing[s - 1] - 2e-3f);
                    if (s >= 2) {
                        EXPECT_GT(swing[s], swing[s - 2]);
                    }
                } else {
                    EXPECT_NEAR(swing[s], 1.0f, 2e-3f);
                }
            }
            // The count is odd, so the last step goes forward and ends on the target for every
            // period.
            EXPECT_EQ(EvaluateEase(ease, 1.0f, count, period), 1.0f);
        }
    }
}
