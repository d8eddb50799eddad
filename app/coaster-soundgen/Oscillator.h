#pragma once

// A phase that advances sample by sample, so the frequency may glide without jumps.
class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}

    // The phase (in cycles, 0..1) for this sample, then a step at the given frequency.
    double Step(double hz);

    static double Sine(double phase);

private:
    double phase;
};
