#pragma once

namespace engine {

// The easing curves of the tween library. Each maps normalised time in [0, 1] to progress.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr float DefaultPeriod = 0.0f;

// Progress of `ease` at normalised time t (clamped to [0, 1]). overshootOrAmplitude is the
// overshoot of the back eases, the amplitude of the elastic ones and the number of steps of the
// flash ones; period is the elastic period (0 picks the usual one) or the flash step weighting.
// Every ease but the flash family gives exactly 0 at t = 0 and exactly 1 at t = 1.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot,
                   float period = DefaultPeriod);

}  // namespace engine
