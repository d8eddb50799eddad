#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    if (t < 0.5f) {
        return 0.5f * Power(2.0f * t, exponent);
    }
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, exponent);
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic eases: a sine of `period` (in normalised time) under an exponential envelope. An
// amplitude below 1 is raised to 1, since a smaller one would not reach the target.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;

    ElasticShape(float requestedAmplitude, float requestedPeriod, float usualPeriod) {
        period = requestedPeriod > 0.0f ? requestedPeriod : usualPeriod;
        if (!(requestedAmplitude > 1.0f)) {
            amplitude = 1.0f;
            phase = period / 4.0f;
        } else {
            amplitude = requestedAmplitude;
            phase = period / TwoPi * std::asin(1.0f / amplitude);
        }
    }
    // The decaying wave at u, where u = 0 is the target and u < 0 lies before it.
    float Wave(float u) const {
        return amplitude * std::exp2(10.0f * u) * std::sin((u - phase) * TwoPi / period);
    }
};

float InElastic(float t, float amplitude, float period) {
    ElasticShape shape(amplitude, period, 0.3f);
    return -shape.Wave(t - 1.0f);
}

float OutElastic(float t, float amplitude, float period) {
    ElasticShape shape(amplitude, period, 0.3f);
    return 1.0f + shape.amplitude * std::exp2(-10.0f * t) *
                      std::sin((t - shape.phase) * TwoPi / shape.period);
}

float InOutElastic(float t, float amplitude, float period) {
    ElasticShape shape(amplitude, period, 0.3f * 1.5f);
    float u = 2.0f * t - 1.0f;
    if (u < 0.0f) {
        return -0.5f * shape.Wave(u);
    }
    return 1.0f + 0.5f * shape.amplitude * std::exp2(-10.0f * u) *
                      std::sin((u - shape.phase) * TwoPi / shape.period);
}

float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
float InOutBack(float t, float s) {
    // The usual widening keeps the in-out curve's overshoot close to the one-sided curves'.
    float w = s * 1.525f;
    if (t < 0.5f) {
        return 0.5f * InBack(2.0f * t, w);
    }
    return 0.5f + 0.5f * OutBack(2.0f * t - 1.0f, w);
}

// Flash: the time is cut into `count` equal steps (the overshoot rounded, at least 1). Even steps
// go from 0 to 1, odd steps back from 1 to 0, so the curve is continuous and ends at 1 for an odd
// count and at 0 for an even one. Within a step the progress follows `shape` (linear, in, out or
// in-out quad). The period weights the steps through an envelope that keeps the curve continuous
// and its ends in place:
//   period > 0: the steps fade towards the end; the swing around the final value shrinks by
//               (1 - t)^period, so the flashing dies out into the final value;
//   period < 0: the steps grow; the swing away from 0 is scaled by t^-period, so the flashing
//               starts faint and reaches full strength at the end;
//   period = 0: every step is a full swing.
float FlashEase(float t, float countValue, float period, int shape) {
    int count = 1;
    if (std::isfinite(countValue)) {
        count = static_cast<int>(std::lround(std::clamp(countValue, 1.0f, 1.0e6f)));
    }
    float x = t * static_cast<float>(count);
    int step = std::min(static_cast<int>(x), count - 1);
    float s = x - static_cast<float>(step);
    float progress = s;
    if (shape == 1) {
        progress = InPower(s, 2);
    } else if (shape == 2) {
        progress = OutPower(s, 2);
    } else if (shape == 3) {
        progress = InOutPower(s, 2);
    }
    float wave = step % 2 == 0 ? progress : 1.0f - progress;
    float finalValue = count % 2 == 1 ? 1.0f : 0.0f;
    if (period > 0.0f) {
        return finalValue + (wave - finalValue) * std::pow(1.0f - t, period);
    }
    if (period < 0.0f) {
        return wave * std::pow(t, -period);
    }
    return wave;
}

bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
           ease == Ease::InOutFlash;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0.0f)) {
        t = 0.0f;
    }
    t = std::min(t, 1.0f);
    if (IsFlash(ease)) {
        int shape = static_cast<int>(ease) - static_cast<int>(Ease::Flash);
        return FlashEase(t, overshootOrAmplitude, std::isfinite(period) ? period : 0.0f, shape);
    }
    if (t == 0.0f) {
        return 0.0f;
    }
    if (t == 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Pi));
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) {
                return 0.5f * std::exp2(20.0f * t - 10.0f);
            }
            return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            if (t < 0.5f) {
                return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            }
            return 0.5f * (1.0f + std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)));
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            return InBack(t, overshootOrAmplitude);
        case Ease::OutBack:
            return OutBack(t, overshootOrAmplitude);
        case Ease::InOutBack:
            return InOutBack(t, overshootOrAmplitude);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) {
                return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            }
            return 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            break;
    }
    return t;
}

}  // namespace engine
