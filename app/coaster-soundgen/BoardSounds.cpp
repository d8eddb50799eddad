/*
 * Synthesises the board's effects as lists of mono samples. Track::Render calls a function for
 * each sample with its time, and that function advances oscillators and filters which carry state
 * from one sample to the next. Layered effects place such renders on a Track by start time and
 * gain. The methods share no state, and their noise seeds are fixed.
 */
#include "BoardSounds.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "HarmonicTone.h"
#include "Instruments.h"
#include "NoiseSource.h"
#include "Oscillator.h"
#include "Pitch.h"
#include "StateVariableFilter.h"
#include "Track.h"

std::vector<double> BoardSounds::PersonCanWalk() {
    // a hollow glide up, then a short higher hop: "ba-dip"
    auto glide = [](double fromHz, double toHz, double seconds, double tau) {
        Oscillator oscillator;
        const HarmonicTone hollow(5, 2.0, true);
        return Track::Render(seconds, [=](double t, std::size_t) mutable {
            // The pitch moves by equal ratios, reaches its target at 60% of the length and then
            // holds. For 330 to 520 Hz in 0.1 s it passes about 414 Hz at 0.03 s and arrives at
            // 0.06 s.
            const double hz = fromHz * std::pow(toHz / fromHz, std::min(t / (0.6 * seconds), 1.0));
            return hollow.At(oscillator.Step(hz), hz) * Envelope::Strike(t, 0.004, tau);
        });
    };
    Track track(0.24);
    track.Add(0.0, glide(330.0, 520.0, 0.1, 0.05));
    // Starts 15 ms before the first glide ends, so the two run together, and ends at 0.235 s,
    // inside the track.
    track.Add(0.085, glide(660.0, 880.0, 0.15, 0.045), 0.85);
    return track.samples();
}

std::vector<double> BoardSounds::PersonCannotWalk() {
    auto bonk = [](double hz) {
        Oscillator oscillator;
        const HarmonicTone hollow(7, 1.6, true);
        StateVariableFilter filter;
        return Track::Render(0.15, [=](double t, std::size_t) mutable {
            // The pitch sags by 6% over the first 0.1 s, from 196 to about 184 Hz for the first
            // bonk.
            const double f = hz * (1.0 - 0.06 * std::min(t / 0.1, 1.0));
            const double tone = hollow.At(oscillator.Step(f), f);
            return filter.Process(tone, 1400.0, 0.7).low * Envelope::Strike(t, 0.004, 0.05);
        });
    };
    Track track(0.32);
    track.Add(0.0, bonk(196.0));
    track.Add(0.14, bonk(165.0));
    return track.samples();
}

std::vector<double> BoardSounds::PersonSit() {
    Oscillator oscillator;
    NoiseSource noise(41);
    StateVariableFilter filter;
    return Track::Render(0.2, [&](double t, std::size_t) {
        // Drops quickly from 230 Hz towards 110 Hz; after 0.025 s it is near 154 Hz.
        const double hz = 110.0 + 120.0 * Envelope::Decay(t, 0.025);
        const double thump =
            Oscillator::Sine(oscillator.Step(hz)) * Envelope::Strike(t, 0.003, 0.05);
        const double cushion =
            filter.Process(noise.Next(), 700.0, 0.7).low * Envelope::Strike(t, 0.002, 0.02);
        return thump + 0.8 * cushion;
    });
}

std::vector<double> BoardSounds::VehicleArrival() {
    NoiseSource noise(51);
    StateVariableFilter rumbleFilter;
    StateVariableFilter squealFilter;
    Oscillator clacks;
    constexpr double Stop = 0.62;
    Track track(1.05);
    const auto rolling = Track::Render(0.75, [&](double t, std::size_t) {
        // Braking progress, held at 1 after Stop, which slows the clacks from 15 to 4 a second.
        const double x = std::min(t / Stop, 1.0);
        // the rail joints come slower as the car brakes
        const double clackHz = 15.0 - 11.0 * x;
        // The sixth power narrows the sine's swing into short knocks: a midway 0.5 shrinks to
        // about 0.016.
        const double clack = std::pow(0.5 + 0.5 * Oscillator::Sine(clacks.Step(clackHz)), 6.0);
        const double grit = noise.Next();
        const double rumble = rumbleFilter.Process(grit, 240.0 + 160.0 * clack, 1.1).low;
        const double squeal =
            squealFilter.Process(grit, 2600.0, 6.0).band * Envelope::Rise(t - 0.35, 0.12);
        // The fade runs from 0.57 to 0.69 s, so the rolling dies away under the bell that enters
        // at 0.62 s.
        const double level = Envelope::Rise(t, 0.3) * Envelope::Fall(t, Stop - 0.05, 0.12);
        return level * (1.6 * rumble * (0.55 + 0.45 * clack) + 0.25 * squeal);
    });
    track.Add(0.0, rolling);
    track.Add(Stop, Instruments::Bell(Pitch::Hz(79), 0.22, 0.42), 0.55);  // G5 ding
    return track.samples();
}

std::vector<double> BoardSounds::VehicleFull() {
    Track track(0.95);
    const double notes[] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i) {
        track.Add(0.065 * i, Instruments::Marimba(Pitch::Hz(notes[i]), 0.3), 0.55 + 0.1 * i);
    }
    NoiseSource noise(61);
    StateVariableFilter filter;
    const auto whoosh = Track::Render(0.72, [&](double t, std::size_t) {
        const double x = t / 0.72;
        // Rises tenfold by equal ratios: 300 Hz at the start, about 949 Hz halfway, 3000 Hz at the
        // end.
        const double sweep = 300.0 * std::pow(10.0, x);
        return 0.6 * filter.Process(noise.Next(), sweep, 1.6).band *
               std::pow(std::sin(std::numbers::pi * x), 1.5);
    });
    track.Add(0.22, whoosh);
    return track.samples();
}
