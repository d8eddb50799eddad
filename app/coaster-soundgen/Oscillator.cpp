/*
 * Returns the phase before advancing it, so the first sample sits at the start phase, and wraps by
 * the floor: 0.99 + 0.02 becomes 0.01.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "SynthConstants.h"

double Oscillator::Step(double hz) {
    const double now = phase;
    phase += hz / SampleRate;
    phase -= std::floor(phase);
    return now;
}

double Oscillator::Sine(double phase) {
    return std::sin(2.0 * std::numbers::pi * phase);
}
