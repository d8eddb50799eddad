/*
 * Computes each gain from its arguments alone, with the compound curves as products of the basic
 * ones. The early returns in Rise and Fall also turn a ramp of zero length into a plain step
 * instead of a division by zero.
 */
#include "Envelope.h"

#include <cmath>
#include <numbers>

double Envelope::Rise(double t, double seconds) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= seconds) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

double Envelope::Fall(double t, double start, double seconds) {
    if (t <= start) {
        return 1.0;
    }
    if (t >= start + seconds) {
        return 0.0;
    }
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - start) / seconds);
}

double Envelope::Decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double Envelope::Strike(double t, double attack, double tau) {
    return Rise(t, attack) * Decay(t, tau);
}

double Envelope::Swell(double t, double attack, double length, double release) {
    return Rise(t, attack) * Fall(t, length - release, release);
}
