/*
 * Renders single notes in two ways: the struck voices pass a table of decaying sines to Partials,
 * while Horn and Bass shape a HarmonicTone. Both paths multiply in a closing fade that reaches
 * zero at the requested length, so a short note is cut smoothly even if it would still be ringing.
 */
#include "Instruments.h"

#include <array>
#include <cmath>

#include "Envelope.h"
#include "HarmonicTone.h"
#include "Oscillator.h"
#include "SynthConstants.h"
#include "Track.h"

namespace {

// One sine of a struck note, at ratio times the note's pitch. The gains in each table below add up
// to 1, which keeps the sum of the partials within 1.
struct Partial {
    double ratio;
    double gain;
    double decayShare;  // of the note's ring time
};

// ring sets how fast the note decays and seconds only where it is cut. With a ring of 0.22 s, a
// decayShare of 0.16 gives that partial a time constant of about 0.035 s.
std::vector<double> Partials(double hz, double ring, double seconds, double attack,
                             const std::vector<Partial>& partials) {
    std::vector<Oscillator> oscillators(partials.size());
    // The fade takes 50 ms, or 30% of a shorter note: a note of 0.075 s fades over 0.0225 s.
    const double release = std::min(0.05, seconds * 0.3);
    return Track::Render(seconds, [&](double t, std::size_t) {
        double sum = 0.0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const double partialHz = hz * partials[p].ratio;
            const double phase = oscillators[p].Step(partialHz);
            // Keeps partials clear of half the sample rate, above which they would fold back as
            // false low tones.
            if (partialHz < 0.45 * SampleRate) {
                sum += partials[p].gain * Envelope::Decay(t, ring * partials[p].decayShare) *
                       Oscillator::Sine(phase);
            }
        }
        return sum * Envelope::Rise(t, attack) * Envelope::Fall(t, seconds - release, release);
    });
}

}  // namespace

std::vector<double> Instruments::Bell(double hz, double ring, double seconds) {
    return Partials(hz, ring, seconds, 0.002,
                    {{1.0, 0.62, 1.0}, {2.0, 0.2, 0.55}, {2.76, 0.12, 0.35}, {5.4, 0.06, 0.16}});
}

std::vector<double> Instruments::Marimba(double hz, double seconds) {
    return Partials(hz, 0.3, seconds, 0.0015,
                    {{1.0, 0.8, 1.0}, {3.93, 0.16, 0.18}, {9.2, 0.04, 0.05}});
}

std::vector<double> Instruments::Blip(double hz, double tau, double seconds) {
    return Partials(hz, tau, seconds, 0.002, {{1.0, 0.85, 1.0}, {2.0, 0.15, 0.5}});
}

std::vector<double> Instruments::Celesta(double hz, double seconds) {
    return Partials(hz, 0.7, seconds, 0.004,
                    {{1.0, 0.78, 1.0}, {2.0, 0.14, 0.4}, {3.0, 0.05, 0.2}, {4.0, 0.03, 0.1}});
}

std::vector<double> Instruments::Horn(double hz, double seconds) {
    Oscillator oscillator;
    Oscillator vibrato;
    // The same ten harmonics with a steep and a shallow rolloff, for a mellow and a bright tone.
    // Both are read at one phase, so blending them does not shift the wave.
    const std::array<HarmonicTone, 2> tones = {HarmonicTone(10, 2.2), HarmonicTone(10, 1.3)};
    const double release = std::min(0.25, seconds * 0.4);
    return Track::Render(seconds, [&](double t, std::size_t) {
        // Vibrato starts after 0.25 s and is full at 0.55 s, bending the pitch by 0.4% either way,
        // or 1.76 Hz at 440 Hz.
        const double depth = 0.004 * Envelope::Rise(t - 0.25, 0.3);
        const double bend = 1.0 + depth * Oscillator::Sine(vibrato.Step(5.2));
        const double f = hz * bend;
        const double phase = oscillator.Step(f);
        // brighter on the attack, mellow when held
        const double bright = Envelope::Rise(t, 0.03) * Envelope::Decay(t, 0.18);
        const double tone = (1.0 - bright) * tones[0].At(phase, f) + bright * tones[1].At(phase, f);
        // Starts at full level and settles towards three quarters as the note is held.
        const double accent = 0.75 + 0.25 * Envelope::Decay(t, 0.3);
        return 0.55 * tone * accent * Envelope::Rise(t, 0.025) *
               Envelope::Fall(t, seconds - release, release);
    });
}

std::vector<double> Instruments::Bass(double hz, double seconds) {
    Oscillator oscillator;
    const HarmonicTone tone(3, 1.6);
    const double release = std::min(0.2, seconds * 0.3);
    return Track::Render(seconds, [&](double t, std::size_t) {
        const double phase = oscillator.Step(hz);
        return 0.8 * tone.At(phase, hz) * Envelope::Strike(t, 0.012, 0.9) *
               Envelope::Fall(t, seconds - release, release);
    });
}
