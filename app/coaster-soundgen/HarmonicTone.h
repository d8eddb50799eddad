#pragma once

#include <vector>

// A tone of harmonics 1..count weighted 1 / k^rolloff (the odd ones only, for a hollow sound),
// leaving out those at or above half the sample rate so nothing folds back.
class HarmonicTone {
public:
    HarmonicTone(int count, double rolloff, bool oddOnly = false);
    // Not normalised: a single harmonic peaks at 1.
    double At(double phase, double hz) const;

private:
    std::vector<double> weights;
};
