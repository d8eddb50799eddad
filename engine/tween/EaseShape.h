#pragma once

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {

// The parameters of the eases that take any (back, elastic, flash), kept apart from the clock:
// the common eases never read them. Values that are not finite fall back to the usual ones.
struct EaseShape {
    float overshoot = DefaultOvershoot;
    float period = DefaultPeriod;

    static EaseShape Of(float overshootOrAmplitude, float periodValue) {
        return {std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : DefaultOvershoot,
                std::isfinite(periodValue) ? periodValue : DefaultPeriod};
    }

    // EvaluateEase with Linear and OutQuad (the defaults of sequences and value tweens) worked
    // out inline, with the same arithmetic: the frame of many tweens asks for one ease each, and
    // reads the shape only for the other eases.
    float Evaluate(Ease ease, float t) const {
        if (t > 0.0f && t < 1.0f) {
            if (ease == Ease::OutQuad) {
                const float rest = 1.0f - t;
                return 1.0f - rest * rest;
            }
            if (ease == Ease::Linear) {
                return t;
            }
        }
        return EvaluateEase(ease, t, overshoot, period);
    }
};

}  // namespace engine
