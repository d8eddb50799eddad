#pragma once

#include <vector>

// The voices the effects and the music are played on. Each renders one note, peak about 1,
// starting and ending at silence.
class Instruments {
public:
    // Struck metal: a few inharmonic partials; the high ones die first. ring = decay time.
    static std::vector<double> Bell(double hz, double ring, double seconds);
    // Struck wood: a warm fundamental with short bright partials.
    static std::vector<double> Marimba(double hz, double seconds);
    // A soft sine blip with a touch of octave, for interface ticks.
    static std::vector<double> Blip(double hz, double tau, double seconds);
    // A warm horn: harmonics that brighten on the attack, gentle vibrato when held.
    static std::vector<double> Horn(double hz, double seconds);
    // A music-box tone for melodies: fundamental with faint, faster-fading overtones.
    static std::vector<double> Celesta(double hz, double seconds);
    // A round plucked bass.
    static std::vector<double> Bass(double hz, double seconds);
};
