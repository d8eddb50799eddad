#pragma once

// A resonant two-pole filter (trapezoidal state-variable form) that stays stable while its
// cutoff moves every sample, which sweeps and whooshes need.
class StateVariableFilter {
public:
    struct Outputs {
        double low;
        double band;
        double high;
    };

    // q 0.5 (soft) .. 10 (ringing). The cutoff is kept below the top of the audible range.
    Outputs Process(double input, double cutoffHz, double q);

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};
