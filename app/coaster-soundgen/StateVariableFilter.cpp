/*
 * Solves both integrators together for each sample and returns low, band and high from the same
 * step; ic1 and ic2 carry the state, so each signal needs its own filter.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SynthConstants.h"

StateVariableFilter::Outputs StateVariableFilter::Process(double input, double cutoffHz, double q) {
    // The tangent below blows up at half the sample rate; 0.45 * 44100 = 19845 Hz stays clear of
    // it.
    const double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * SampleRate);
    const double g = std::tan(std::numbers::pi * cutoff / SampleRate);
    const double k = 1.0 / std::max(q, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
}
