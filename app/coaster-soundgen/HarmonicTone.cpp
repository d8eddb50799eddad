/*
 * Sums weighted sines for a phase counted in cycles. The weights are fixed at construction and At
 * changes nothing, so the caller's oscillator holds all the running state.
 */
#include "HarmonicTone.h"

#include <cmath>
#include <numbers>

#include "SynthConstants.h"

HarmonicTone::HarmonicTone(int count, double rolloff, bool oddOnly) {
    for (int k = 1; k <= count; ++k) {
        // Even harmonics keep a zero weight instead of being skipped, because At takes index k as
        // harmonic k + 1.
        weights.push_back(oddOnly && k % 2 == 0 ? 0.0 : 1.0 / std::pow(double(k), rolloff));
    }
}

double HarmonicTone::At(double phase, double hz) const {
    // sin(k x) by the Chebyshev recurrence: one sine and one cosine per sample.
    const double x = 2.0 * std::numbers::pi * phase;
    const double twoCos = 2.0 * std::cos(x);
    double previous = 0.0;
    double current = std::sin(x);
    double sum = 0.0;
    const double nyquist = 0.5 * SampleRate;
    for (std::size_t k = 0; k < weights.size() && double(k + 1) * hz < nyquist; ++k) {
        sum += weights[k] * current;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}
