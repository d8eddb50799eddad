#pragma once

#include <cmath>

// Note numbers as on a keyboard: 69 is A4 at 440 Hz, 60 is middle C.
class Pitch {
public:
    static double Hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
    static double Cents(double hz, double cents) { return hz * std::pow(2.0, cents / 1200.0); }
};
